// The system services the game calls: the millisecond tick count, the
// cursor, message boxes, the last error, waiting for the next event.
#pragma once

#include <cstdint>
#include <string>

namespace win {

// Milliseconds since the start, 32-bit, wrapping like the system's counter.
uint32_t GetTickCount();
// The cursor in 640 x 480 pixels of the picture.
bool GetCursorPos(int32_t& x, int32_t& y);
bool SetCursorPos(int32_t x, int32_t y);
// The show counter: the cursor shows while it is 0 or more.
int32_t ShowCursor(bool zeigen);
// A message box with an OK button, titled "Quorvane", no icon; the text (UTF-8)
// also goes to stderr (win::Protokoll; only there when no display exists).
void MessageBox(const std::string& text);
// The last error of the system layer, for messages on stderr.
std::string SystemFehler();
// Waits up to ms milliseconds for a window event (the game's idle state).
void WarteAufEreignis(int32_t ms);
// This process shows nothing: its windows go to a video driver without a
// screen (the world table's replays). Called before the window is made.
void OhneBildschirm();

}  // namespace win
