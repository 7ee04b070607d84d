// The window and the system services the game uses: the millisecond tick
// count, the cursor, message boxes, the program's folder, and the window's
// events, delivered only when the game lets pending events run. Implemented
// over SDL2; tests replace the clock and the event source through the seams
// at the end of this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace win {

// One window event, already translated to the game's terms.
struct Ereignis {
  enum class Art {
    KeyDown,    // code: virtual key code (arrows 37..40, P 80, Y 89, ...)
    KeyUp,      // code: virtual key code
    KeyPress,   // code: Windows-1252 character (Enter 13, Backspace 8, Escape 27)
    MouseDown,  // x, y in 640 x 480 pixels; knopf 1 left, 2 right, 4 middle
    MouseMove,
    MouseUp,
    Activate,
    GotFocus,
    LostFocus,
    Paint,
    Hidden,     // window hidden or minimised (the exclusive mode is lost)
    Shown,      // window shown or restored
    Close,      // the window's close button: the program ends like Escape
  };
  Art art = Art::Paint;
  int32_t code = 0;
  int32_t shift = 0;
  int32_t knopf = 0;
  float x = 0, y = 0;
};

// The game's one window: full screen (desktop size, the 640 x 480 picture
// scaled with its 4:3 aspect kept) or, after Alt+Enter, a window.
class Fenster {
 public:
  static Fenster& Instanz();
  // Creates and shows the SDL window (and its renderer); false without a display.
  bool Zeige(const std::string& titel);
  bool Sichtbar() const;
  // Full screen (true) or windowed.
  void Vollbild(bool an);
  // Shows a 640 x 480 RGB565 picture (pitch in pixels), scaled, with vsync.
  bool Praesentiere(const uint16_t* pixel, int32_t abstand);
  // The exclusive mode counts as held: shown, not minimised, focused (or never
  // told otherwise).
  bool Exklusiv() const;
  // Takes the next pending event; false when none is left.
  bool HoleEreignis(Ereignis& e);
  void Schliesse();

  struct Innen;
  Innen& innen();
 private:
  Fenster();
};

// Milliseconds since the start, 32-bit, wrapping like the system's counter.
uint32_t GetTickCount();
bool GetCursorPos(int32_t& x, int32_t& y);
bool SetCursorPos(int32_t x, int32_t y);
int32_t ShowCursor(bool zeigen);
// A message box with an OK button, titled "Quorvane", no icon; the text also
// goes to stderr (and only there when no display exists).
void MessageBox(const std::string& text);
// The folder that holds the executable, without a trailing slash.
std::string ProgrammOrdner();
// Where files the game writes live: the program's folder, or the user's data
// folder when the program's folder cannot be written.
std::string DatenOrdner();

// Test seams.
// Replaces the tick count (nullptr: the real clock).
void SetzeUhr(std::function<uint32_t()> uhr);
// Called each time the game lets pending events run, before the queue is
// read: a scripted test advances its clock and queues its input here.
void SetzeEreignisHaken(std::function<void()> haken);
// Queues an event as if the window had sent it (delivered before SDL's).
void SchiebeEreignis(const Ereignis& e);
// Replaces the cursor position (tests): GetCursorPos returns it.
void SetzeCursor(int32_t x, int32_t y);

}  // namespace win
