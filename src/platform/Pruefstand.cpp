// The test seams.
#include "platform/Pruefstand.h"

#include <SDL.h>

#include "platform/Innen.h"

namespace win {

// Puts a test's clock, event hook and cursor position into the state behind Nahtstellen() and its
// events into the window's own queue; setting them runs nothing yet. TestZuruecksetzen takes it
// all back for the next test.
void SetzeUhr(std::function<uint32_t()> uhr) { Nahtstellen().uhr = std::move(uhr); }
void SetzeEreignisHaken(std::function<void()> haken) { Nahtstellen().haken = std::move(haken); }
void SchiebeEreignis(const Ereignis& e) { Fenster::Instanz().innen().eingeschoben.push_back(e); }
void SetzeCursor(int32_t x, int32_t y) { Nahtstellen().cursor = std::make_pair(x, y); }

void TestZuruecksetzen() {
  Nahtstellen().uhr = nullptr;
  Nahtstellen().haken = nullptr;
  Nahtstellen().cursor.reset();
  Nahtstellen().cursorZaehler = 0;
  Fenster::Innen& in = Fenster::Instanz().innen();
  in.eingeschoben.clear();
  in.uebersetzt.clear();
  in.fokus = true;
  in.verborgen = false;
  in.altEnterUnten = false;
  SteuergeraeteZuruecksetzen();
  // Touches SDL's queue and cursor only once video is up, so the reset also works before that.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

}  // namespace win
