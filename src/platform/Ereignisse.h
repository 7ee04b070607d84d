// The window's events in the game's terms, and the translations applied to
// the system's key codes on the way.
#pragma once

#include <cstdint>

namespace win {

// Virtual key codes of the keys the game and its platform layer name.
namespace Taste {
constexpr int32_t Rueck = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Enter = 13;
constexpr int32_t Escape = 27;
constexpr int32_t Leer = 32;
constexpr int32_t BildAuf = 33;
constexpr int32_t BildAb = 34;
constexpr int32_t Links = 37;
constexpr int32_t Hoch = 38;
constexpr int32_t Rechts = 39;
constexpr int32_t Runter = 40;
constexpr int32_t P = 80;
constexpr int32_t Y = 89;
constexpr int32_t ZiffernPlus = 107;
constexpr int32_t ZiffernMinus = 109;
constexpr int32_t Plus = 187;
constexpr int32_t Minus = 189;
constexpr int32_t F10 = 121;
constexpr int32_t F11 = 122;
}  // namespace Taste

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

// The virtual key code of a system key (exposed for tests): keycode first,
// so the key labelled Y gives 89 on any layout; the scancode only for keys
// whose keycode has no code of its own; 0 when there is none.
int32_t Tastencode(int32_t systemKeycode, int32_t systemScancode);

}  // namespace win
