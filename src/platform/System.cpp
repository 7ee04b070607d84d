// The tick count, the cursor, message boxes and waiting for events.
#include "platform/System.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/Innen.h"
#include "platform/Protokoll.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace win {

uint32_t GetTickCount() {
  if (Nahtstellen().uhr) return Nahtstellen().uhr();
  if (MitschnittLaeuft()) return MitschnittUhr();
  return EchteTicks();
}

uint32_t EchteTicks() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

bool GetCursorPos(int32_t& x, int32_t& y) {
  if (Nahtstellen().cursor) {
    x = Nahtstellen().cursor->first;
    y = Nahtstellen().cursor->second;
    return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) {
    x = y = 0;
    return false;
  }
#ifdef __EMSCRIPTEN__
  if (web::ZeigerLesen(x, y)) return true;
#endif
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  in.ZuBild(wx, wy, x, y);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  x = std::clamp(x, 0, BildBreite - 1);
  y = std::clamp(y, 0, BildHoehe - 1);
  if (Nahtstellen().cursor) {
    Nahtstellen().cursor = std::make_pair(x, y);
    // A recording's pointer follows the events; the mouse itself still moves.
    if (!MitschnittNimmtAuf()) return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) return false;
#ifdef __EMSCRIPTEN__
  web::ZeigerSetzen(x, y);  // SDL's warp does nothing in the browser
  return true;
#endif
  const SDL_Rect r = in.Rahmen();
  SDL_WarpMouseInWindow(in.fenster.get(), int(r.x + (x + 0.5) * r.w / BildBreite), int(r.y + (y + 0.5) * r.h / BildHoehe));
  return true;
}

int32_t ShowCursor(bool zeigen) {
  Nahtstellen().cursorZaehler += zeigen ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(Nahtstellen().cursorZaehler >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return Nahtstellen().cursorZaehler;
}

void MessageBox(const std::string& text) {
  Protokoll(text);
#ifdef __EMSCRIPTEN__
  web::Meldung(text);  // the page's own box
  return;
#endif
  // A box only where there is a display to show it on.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || Kopflos()) return;
  Fenster::Innen& in = Fenster::Instanz().innen();
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "OK"};
  SDL_MessageBoxData box{};
  box.flags = 0;  // no icon
  box.window = in.fenster.get();
  box.title = "Quorvane";
  box.message = text.c_str();
  box.numbuttons = 1;
  box.buttons = &ok;
  int knopf = 0;
  if (SDL_ShowMessageBox(&box, &knopf) != 0 && in.fenster) {
    box.window = nullptr;  // a full-screen parent may refuse it
    SDL_ShowMessageBox(&box, &knopf);
  }
}

std::string SystemFehler() { return SDL_GetError(); }

void WarteAufEreignis(int32_t ms) {
  if (Nahtstellen().haken || !SDL_WasInit(SDL_INIT_VIDEO) || Kopflos()) return;
#ifdef __EMSCRIPTEN__
  web::Warte(ms);
#else
  SDL_WaitEventTimeout(nullptr, ms);
#endif
}

}  // namespace win
