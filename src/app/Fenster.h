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
  // Called once each time the game lets pending events run, before the
  // events are taken: runs the test hook; without the focus (and without a
  // hook) it waits up to 10 ms for an event instead of spinning.
  void Ereignispunkt();
  // True while the window is full screen (Alt+Enter toggles it).
  bool IstVollbild() const;
  bool CursorSichtbar() const;
  // The system's id of the window (SDL window id; 0 without a window), for
  // tests that post system events to it.
  uint32_t SystemId() const;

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
// A message box with an OK button, titled "Quorvane", no icon; the text (UTF-8)
// also goes to stderr (and only there when no display exists).
void MessageBox(const std::string& text);
// The folder that holds the executable, without a trailing slash.
std::string ProgrammOrdner();
// Where files the game writes live: the program's folder, or the user's data
// folder when the program's folder cannot be written.
std::string DatenOrdner();

// The last error of the system layer (SDL_GetError), for messages on stderr.
std::string SystemFehler();
// Waits up to ms milliseconds for a window event (the game's idle state).
void WarteAufEreignis(int32_t ms);

// The translations the window applies to the system's key and text events
// (exposed for tests). Tastencode: the virtual key code of an SDL key
// (keycode first, so the key labelled Y gives 89 on any layout; the scancode
// only for keys whose keycode has no code of its own), 0 when there is none.
// Cp1252: UTF-8 text as Windows-1252 bytes; characters without a code are
// dropped.
int32_t Tastencode(int32_t sdlKeycode, int32_t sdlScancode);
std::string Cp1252(const std::string& utf8);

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
// Back to the real clock, no hook, no queued events, no cursor override, the
// window counted as shown and focused, the cursor counter 0.
void TestZuruecksetzen();

}  // namespace win
