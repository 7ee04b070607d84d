// Presenting the 640 x 480 picture: scaled with its 4:3 aspect kept and
// sharp (nearest neighbour to the largest whole factor, linear for the
// rest), and paced to the display's refresh where vsync does not pace it.
#include <SDL.h>

#include <algorithm>

#include "platform/Fenster.h"
#include "platform/Innen.h"

namespace win {

SDL_Rect Bildrahmen(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return SDL_Rect{0, 0, BildBreite, BildHoehe};
  SDL_Rect r;
  if (int64_t(w) * 3 >= int64_t(h) * 4) {
    r.h = h;
    r.w = int32_t(int64_t(h) * 4 / 3);
  } else {
    r.w = w;
    r.h = int32_t(int64_t(w) * 3 / 4);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

bool Fenster::Praesentiere(const uint16_t* pixel, int32_t abstand) {
  Innen& in = innen();
  if (!in.fenster || !pixel || abstand < BildBreite) return false;
  if (!in.renderer) return true;  // headless: nothing to show
  if (!in.bild) {
    in.bild = SDL_CreateTexture(in.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, BildBreite, BildHoehe);
    if (!in.bild) return false;
    SDL_SetTextureScaleMode(in.bild, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(in.bild, SDL_BLENDMODE_NONE);
  }
  if (SDL_UpdateTexture(in.bild, nullptr, pixel, abstand * 2) != 0) return false;

  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(in.renderer, &ow, &oh) != 0) return false;
  const SDL_Rect ziel = Bildrahmen(ow, oh);
  const int32_t faktor = std::max(1, std::min(ow / BildBreite, oh / BildHoehe));
  if (faktor != in.zwischenFaktor && in.zwischen) {
    SDL_DestroyTexture(in.zwischen);
    in.zwischen = nullptr;
  }
  if (!in.zwischen) {
    in.zwischen = SDL_CreateTexture(in.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    BildBreite * faktor, BildHoehe * faktor);
    in.zwischenFaktor = faktor;
    if (in.zwischen) {
      SDL_SetTextureScaleMode(in.zwischen, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(in.zwischen, SDL_BLENDMODE_NONE);
    }
  }
  bool ok = true;
  if (ziel.w == BildBreite * faktor && ziel.h == BildHoehe * faktor) {
    // The output is a whole multiple of the picture: one nearest-neighbour
    // step gives exactly what the two steps would.
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, &ziel) == 0;
  } else if (in.zwischen && SDL_SetRenderTarget(in.renderer, in.zwischen) == 0) {
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(in.renderer, nullptr);
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = ok && SDL_RenderCopy(in.renderer, in.zwischen, nullptr, &ziel) == 0;
  } else {
    // No render targets: one scaling step, nearest neighbour.
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, &ziel) == 0;
  }
  SDL_RenderPresent(in.renderer);

  // A renderer without vsync still waits for the next refresh, as a flip
  // does. So does one that claims vsync but keeps presenting sooner than the
  // display refreshes (a virtual X server, vsync switched off in the driver):
  // after a second of that it is paced like one without.
  const uint64_t freq = SDL_GetPerformanceFrequency();
  SDL_DisplayMode m;
  int hz = 60;
  if (SDL_GetWindowDisplayMode(in.fenster, &m) == 0 && m.refresh_rate > 0) hz = m.refresh_rate;
  const uint64_t periode = freq / uint64_t(hz);
  const uint64_t jetzt = SDL_GetPerformanceCounter();
  const bool erstes = in.letzteDarstellung == 0;
  if (in.vsync && !erstes) {
    in.zuSchnell = jetzt - in.letzteDarstellung < periode * 3 / 4 ? in.zuSchnell + 1 : 0;
    if (in.zuSchnell >= hz) in.vsync = false;
  }
  if (!in.vsync && !erstes && jetzt - in.letzteDarstellung < periode) {
    const uint64_t rest = periode - (jetzt - in.letzteDarstellung);
    SDL_Delay(uint32_t(rest * 1000 / freq));
  }
  in.letzteDarstellung = SDL_GetPerformanceCounter();
  return ok;
}

}  // namespace win
