// Presenting the 640 x 480 picture: scaled with its 4:3 aspect kept and
// sharp, and paced to the display's refresh where vsync does not pace it.
// A real GPU gets the accelerated renderer (nearest neighbour to the largest
// whole factor, linear for the rest); a software rasteriser would spend more
// than a core on that, so there the picture is enlarged by a whole factor
// straight into the window's own surface. In the browser a real GPU gets the
// page's own WebGL present instead, which takes the 16-bit frame as it is
// (web/Glbild.h).
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Abspielen.h"
#include "platform/Bildschuss.h"
#include "platform/Einblendung.h"
#include "platform/Fenster.h"
#include "platform/Innen.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#include "platform/web/Glbild.h"
#endif

namespace win {

namespace {

using Uhr = std::chrono::steady_clock;

bool Enthaelt(std::string_view text, std::string_view wort) {
  return std::search(text.begin(), text.end(), wort.begin(), wort.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// The window surface's pixel value of each RGB565 value.
void FarbenFuer(Fenster::Innen& in, const SDL_PixelFormat* f) {
  if (in.farbenFormat == f->format && !in.farben.empty()) return;
  in.farben.resize(65536);
  for (uint32_t v = 0; v < 65536; ++v) {
    const uint8_t r = uint8_t((v >> 11) * 255 / 31), g = uint8_t(((v >> 5) & 63) * 255 / 63),
                  b = uint8_t((v & 31) * 255 / 31);
    in.farben[v] = SDL_MapRGB(f, r, g, b);
  }
  in.farbenFormat = f->format;
}

// Rows y0..y1 of the picture: each converted once, widened by the factor,
// then copied down for the factor's rows.
template <typename Pixel>
void Vergroessern(const uint16_t* quelle, int32_t abstand, uint8_t* ziel, int32_t zielAbstand, int32_t faktor,
                  const uint32_t* farben, int32_t y0, int32_t y1) {
  for (int32_t y = y0; y < y1; ++y) {
    const uint16_t* q = quelle + int64_t(y) * abstand;
    uint8_t* zeile = ziel + int64_t(y) * faktor * zielAbstand;
    Pixel* z = reinterpret_cast<Pixel*>(zeile);
    for (int32_t x = 0; x < BildBreite; ++x) {
      const Pixel p = Pixel(farben[q[x]]);
      for (int32_t k = 0; k < faktor; ++k) *z++ = p;
    }
    for (int32_t k = 1; k < faktor; ++k)
      std::memcpy(zeile + int64_t(k) * zielAbstand, zeile, size_t(BildBreite) * size_t(faktor) * sizeof(Pixel));
  }
}

// Black around the picture: the up to four bands outside r.
void Rand(SDL_Surface* s, const SDL_Rect& r) {
  const uint32_t schwarz = SDL_MapRGB(s->format, 0, 0, 0);
  const SDL_Rect baender[4] = {{0, 0, s->w, r.y},
                               {0, r.y + r.h, s->w, s->h - r.y - r.h},
                               {0, r.y, r.x, r.h},
                               {r.x + r.w, r.y, s->w - r.x - r.w, r.h}};
  for (const SDL_Rect& b : baender) {
    if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, schwarz);
  }
}

// Whether the whole surface must be sent: a new surface or size, an expose,
// or the other way of scaling than last time. Notes this surface as the last.
bool AllesNeu(Fenster::Innen& in, SDL_Surface* s, bool gestreckt) {
  const size_t flaeche = size_t(BildBreite) * BildHoehe;
  const bool alles = in.ganzNeu || s != in.letzteFlaeche || s->w != in.letzteBreite || s->h != in.letzteHoehe ||
                     in.letztesBild.size() != flaeche || in.gestreckt != gestreckt;
  in.letzteBreite = s->w;
  in.letzteHoehe = s->h;
  in.ganzNeu = false;
  in.gestreckt = gestreckt;
  in.letzteFlaeche = s;
  in.letztesBild.resize(flaeche);
  return alles;
}

// The picture fitted to the window (passend, or a window smaller than the
// picture): converted once at 1x into a surface of the window's own format,
// then stretched nearest neighbour by SDL, whose stretch between equal
// formats is a plain row copy. A frame equal to the last sends nothing.
bool Gestreckt(Fenster::Innen& in, SDL_Surface* s, const uint16_t* pixel, int32_t abstand, const SDL_Rect& r) {
  const bool alles = AllesNeu(in, s, true) || !in.umgesetzt || in.umgesetzt->format->format != s->format->format;
  bool gleich = !alles;
  for (int32_t y = 0; gleich && y < BildHoehe; ++y)
    gleich = std::memcmp(&in.letztesBild[size_t(y) * BildBreite], pixel + int64_t(y) * abstand, size_t(BildBreite) * 2) == 0;
  if (gleich) return true;
  if (!in.umgesetzt || in.umgesetzt->format->format != s->format->format) {
    in.umgesetzt.reset(SDL_CreateRGBSurfaceWithFormat(0, BildBreite, BildHoehe, 0, s->format->format));
    if (!in.umgesetzt) return false;
  }
  for (int32_t y = 0; y < BildHoehe; ++y)
    std::memcpy(&in.letztesBild[size_t(y) * BildBreite], pixel + int64_t(y) * abstand, size_t(BildBreite) * 2);
  FarbenFuer(in, s->format);
  SDL_Surface* u = in.umgesetzt.get();
  if (SDL_MUSTLOCK(u) && SDL_LockSurface(u) != 0) return false;
  if (u->format->BytesPerPixel == 4)
    Vergroessern<uint32_t>(pixel, abstand, static_cast<uint8_t*>(u->pixels), u->pitch, 1, in.farben.data(), 0, BildHoehe);
  else
    Vergroessern<uint16_t>(pixel, abstand, static_cast<uint8_t*>(u->pixels), u->pitch, 1, in.farben.data(), 0, BildHoehe);
  if (SDL_MUSTLOCK(u)) SDL_UnlockSurface(u);
  if (alles) Rand(s, r);
  SDL_Rect ziel = r;
  const bool ok = SDL_BlitScaled(u, nullptr, s, &ziel) == 0;
  in.geaendert.push_back(alles ? SDL_Rect{0, 0, s->w, s->h} : r);
  return ok;
}

// Both paths put the frame in place first and present it when it is due.
// Here only the runs of rows that changed since the last frame are
// converted and sent (a menu changes little of its picture from frame to
// frame); a new surface or an expose sends everything.
bool InsFenster(Fenster::Innen& in, const uint16_t* pixel, int32_t abstand) {
  SDL_Surface* s = SDL_GetWindowSurface(in.fenster.get());
  if (!s) return false;
  in.geaendert.clear();
  const int32_t bpp = s->format->BytesPerPixel;
  const SDL_Rect ganz = FlachRahmen(s->w, s->h, bpp, in.form.passend);
  if (bpp != 4 && bpp != 2) {
    // An unusual pixel format: SDL converts and scales it, all of it each time.
    SDL_Surface* q = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(pixel), BildBreite, BildHoehe, 16,
                                                        abstand * 2, SDL_PIXELFORMAT_RGB565);
    if (!q) return false;
    SDL_Rect r = ganz;
    Rand(s, r);
    const bool ok = SDL_BlitScaled(q, nullptr, s, &r) == 0;
    SDL_FreeSurface(q);
    in.letztesBild.clear();
    in.geaendert.push_back(SDL_Rect{0, 0, s->w, s->h});
    return ok;
  }
  if (ganz.w % BildBreite != 0 || ganz.w == 0 || ganz.h != ganz.w / BildBreite * BildHoehe)
    return Gestreckt(in, s, pixel, abstand, ganz);
  const bool alles = AllesNeu(in, s, false);
  FarbenFuer(in, s->format);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  if (alles) {
    Rand(s, ganz);
    in.geaendert.push_back(SDL_Rect{0, 0, s->w, s->h});
  }
  uint8_t* ziel = static_cast<uint8_t*>(s->pixels) + int64_t(ganz.y) * s->pitch + int64_t(ganz.x) * bpp;
  const int32_t faktor = ganz.w / BildBreite;
  const size_t zeile = size_t(BildBreite) * sizeof(uint16_t);
  for (int32_t y = 0; y < BildHoehe;) {
    uint16_t* vorher = in.letztesBild.data() + size_t(y) * BildBreite;
    if (!alles && std::memcmp(vorher, pixel + int64_t(y) * abstand, zeile) == 0) {
      ++y;
      continue;
    }
    // The run of changed rows, and the columns that changed in any of them.
    int32_t bis = y, links = BildBreite, rechts = 0;
    for (; bis < BildHoehe; ++bis) {
      uint16_t* v = in.letztesBild.data() + size_t(bis) * BildBreite;
      const uint16_t* q = pixel + int64_t(bis) * abstand;
      if (!alles) {
        if (std::memcmp(v, q, zeile) == 0) break;
        int32_t a = 0, b = BildBreite;
        while (v[a] == q[a]) ++a;
        while (v[b - 1] == q[b - 1]) --b;
        links = std::min(links, a);
        rechts = std::max(rechts, b);
      }
      std::memcpy(v, q, zeile);
    }
    if (bpp == 4)
      Vergroessern<uint32_t>(pixel, abstand, ziel, s->pitch, faktor, in.farben.data(), y, bis);
    else
      Vergroessern<uint16_t>(pixel, abstand, ziel, s->pitch, faktor, in.farben.data(), y, bis);
    if (!alles)
      in.geaendert.push_back(
          SDL_Rect{ganz.x + links * faktor, ganz.y + y * faktor, (rechts - links) * faktor, (bis - y) * faktor});
    y = bis;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

bool Beschleunigt(Fenster::Innen& in, const uint16_t* pixel, int32_t abstand) {
  if (!in.bild) {
    in.bild.reset(
        SDL_CreateTexture(in.renderer.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, BildBreite, BildHoehe));
    if (!in.bild) return false;
    SDL_SetTextureScaleMode(in.bild.get(), SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(in.bild.get(), SDL_BLENDMODE_NONE);
  }
  if (SDL_UpdateTexture(in.bild.get(), nullptr, pixel, abstand * 2) != 0) return false;

  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(in.renderer.get(), &ow, &oh) != 0) return false;
  const SDL_Rect ziel = Zielrahmen(ow, oh, in.form.passend);
  const int32_t faktor = std::max(1, std::min(ow / BildBreite, oh / BildHoehe));
  if (faktor != in.zwischenFaktor) in.zwischen.reset();
  if (!in.zwischen) {
    in.zwischen.reset(SDL_CreateTexture(in.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        BildBreite * faktor, BildHoehe * faktor));
    in.zwischenFaktor = faktor;
    if (in.zwischen) {
      SDL_SetTextureScaleMode(in.zwischen.get(), SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(in.zwischen.get(), SDL_BLENDMODE_NONE);
    }
  }
  bool ok = true;
  // An output that is a whole multiple of the picture takes one
  // nearest-neighbour step, which gives exactly what the two steps would.
  // Smaller than the picture: nearest neighbour too, so that it stays sharp.
  const bool vielfaches = (ziel.w == BildBreite * faktor && ziel.h == BildHoehe * faktor) || ziel.w < BildBreite;
  if (!vielfaches && in.zwischen && SDL_SetRenderTarget(in.renderer.get(), in.zwischen.get()) == 0) {
    ok = SDL_RenderCopy(in.renderer.get(), in.bild.get(), nullptr, nullptr) == 0;
    SDL_SetRenderTarget(in.renderer.get(), nullptr);
    SDL_SetRenderDrawColor(in.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(in.renderer.get());
    ok = ok && SDL_RenderCopy(in.renderer.get(), in.zwischen.get(), nullptr, &ziel) == 0;
  } else {
    // A whole multiple, or no render targets: one scaling step, nearest neighbour.
    SDL_SetRenderDrawColor(in.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(in.renderer.get());
    ok = SDL_RenderCopy(in.renderer.get(), in.bild.get(), nullptr, &ziel) == 0;
  }
  // The drawing done now, not in the present: with OpenGL the driver may
  // keep it for the swap, which then comes late by as long as it takes.
  SDL_RenderFlush(in.renderer.get());
  if (in.glFinish) in.glFinish();
  return ok;
}

#ifdef __EMSCRIPTEN__
// The page's own WebGL present that has lost its texture for good (a
// context given back without room for it): SDL's renderer takes over the
// canvas's context and draws the frame.
bool Umsteigen(Fenster::Innen& in, const uint16_t* pixel, int32_t abstand) {
  web::GlbildFreigeben();
  in.glbild = false;
  return in.RendererAnlegen(false, SDL_GetWindowTitle(in.fenster.get())) && Beschleunigt(in, pixel, abstand);
}
#endif

// Waits for the present that is due: the deadline advances by one period
// each frame, so a late frame does not push every later one back. Sleeps to
// a quarter millisecond short of it (a sleep may overshoot by that much)
// and finishes on the clock. A frame more than a period late starts the
// schedule anew from now.
void Warten(Fenster::Innen& in, std::chrono::nanoseconds periode) {
  const auto jetzt = Uhr::now();
  if (in.frist == Uhr::time_point{} || jetzt > in.frist + periode) {
    in.frist = jetzt;
    return;
  }
  const auto vorlauf = std::chrono::microseconds(250);
  if (in.frist - jetzt > vorlauf) std::this_thread::sleep_until(in.frist - vorlauf);
  while (Uhr::now() < in.frist) {
  }
}

int32_t Bildrate(const Fenster::Innen& in) {
  SDL_DisplayMode m;
  if (in.fenster && SDL_GetWindowDisplayMode(in.fenster.get(), &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
  return 60;
}

// The time of every present, one line each (measuring the pacing from
// outside the game loop): when it was done, when the frame arrived, when it
// was due and when the wait ended, in nanoseconds of the monotonic clock.
void Protokollieren(Fenster::Innen& in, Uhr::time_point ankunft, Uhr::time_point faellig,
                    Uhr::time_point gewartet) {
  if (!in.protokollGeprueft) {
    in.protokollGeprueft = true;
    if (const char* p = std::getenv("QUORVANE_DARSTELLUNGSPROTOKOLL")) {
      in.protokoll.reset(std::fopen(p, "w"));
      if (in.protokoll) {
        std::fprintf(in.protokoll.get(), "# %s\n",
                     in.renderer ? "beschleunigt" : in.glbild ? "webgl" : (in.flach ? "flach" : "kopflos"));
      }
    }
  }
  if (!in.protokoll) return;
  const auto ns = [](Uhr::time_point t) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
  };
  std::fprintf(in.protokoll.get(), "%lld %lld %lld %lld\n", ns(Uhr::now()), ns(ankunft), ns(faellig), ns(gewartet));
  std::fflush(in.protokoll.get());
}

}  // namespace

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

SDL_Rect Ganzrahmen(int32_t w, int32_t h) {
  const int32_t faktor = std::min(w / BildBreite, h / BildHoehe);
  if (w <= 0 || h <= 0 || faktor < 1) return SDL_Rect{0, 0, 0, 0};
  SDL_Rect r{0, 0, BildBreite * faktor, BildHoehe * faktor};
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

SDL_Rect Zielrahmen(int32_t w, int32_t h, bool passend) {
#ifdef __EMSCRIPTEN__
  passend = true;  // the page sizes the canvas to a whole factor and scales the rest itself
#endif
  if (!passend) {
    const SDL_Rect ganz = Ganzrahmen(w, h);
    if (ganz.w > 0) return ganz;
  }
  return Bildrahmen(w, h);
}

SDL_Rect FlachRahmen(int32_t w, int32_t h, int32_t bytesProPixel, bool passend) {
  if (bytesProPixel != 4 && bytesProPixel != 2) return Bildrahmen(w, h);
  return Zielrahmen(w, h, passend);
}

bool Softwareraster(std::string_view renderer, std::string_view glRenderer) {
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "software", "basic render", "gdi generic"}) {
    if (Enthaelt(renderer, name) || Enthaelt(glRenderer, name)) return true;
  }
  return false;
}

void Fenster::Innen::Auffrischen() {
  if (!gehaltenesBild.empty()) Fenster::Instanz().Praesentiere(gehaltenesBild.data(), BildBreite);
}

bool Nahtaktiv() { return Nahtstellen().uhr || Nahtstellen().haken; }

bool Fenster::Praesentiere(const uint16_t* pixel, int32_t abstand) {
  Innen& in = innen();
  if (!in.fenster || !pixel || abstand < BildBreite) return false;
  if (MitschnittLaeuft() && !MitschnittNimmtAuf() && pixel != in.gehaltenesBild.data()) {
    in.gehaltenesBild.resize(size_t(BildBreite) * BildHoehe);
    for (int32_t y = 0; y < BildHoehe; ++y)
      std::memcpy(&in.gehaltenesBild[size_t(y) * BildBreite], pixel + int64_t(y) * abstand, size_t(BildBreite) * 2);
    if (!Wiedergabeuhr().BildZeigen()) return true;
  }
#ifndef __EMSCRIPTEN__
  if (in.bildSichern) {
    in.bildSichern = false;
    const std::string pfad = BildSichern(pixel, abstand);
    Einblenden(pfad.empty() ? "BILD NICHT GESPEICHERT" : "BILD GESPEICHERT");
  }
#endif
  if (MitEinblendung(pixel, abstand, in.einblendBild)) {
    pixel = in.einblendBild.data();
    abstand = BildBreite;
  }
  // With vsync the present itself waits; without it (and without a screen at
  // all) the game waits for the refresh, as a flip does, unless a test runs
  // the clock.
  const int32_t hz = Bildrate(in);
  const auto periode = std::chrono::nanoseconds(1'000'000'000 / hz);
#ifdef __EMSCRIPTEN__
  const bool warten = false;  // the browser's next frame paces it, below
#else
  const bool warten = !in.vsync && !Nahtaktiv();
#endif
  const auto ankunft = Uhr::now();
#ifdef __EMSCRIPTEN__
  // In the browser a frame equal to the last (the start screen, the pause)
  // is neither uploaded nor drawn again: the canvas keeps showing it. The
  // page's own WebGL present uploads only the rows that changed.
  int32_t von = 0, bis = BildHoehe;
  const bool neu = !(in.renderer || in.glbild) || !web::Unveraendert(pixel, abstand, &von, &bis);
#else
  const bool neu = true;
#endif
  bool ok = true;
  if (in.renderer && neu)
    ok = Beschleunigt(in, pixel, abstand);
#ifdef __EMSCRIPTEN__
  else if (in.glbild)
    ok = web::GlbildZeigen(pixel, abstand, von, bis, in.Rahmen()) || Umsteigen(in, pixel, abstand);
#endif
  else if (in.flach)
    ok = InsFenster(in, pixel, abstand);
  if (warten) Warten(in, periode);
  const auto faellig = warten ? in.frist : Uhr::time_point{};
  const auto gewartet = Uhr::now();
  if (in.renderer && neu)
    SDL_RenderPresent(in.renderer.get());
  else if (in.flach && ok && !in.geaendert.empty())
    ok = SDL_UpdateWindowSurfaceRects(in.fenster.get(), in.geaendert.data(), int(in.geaendert.size())) == 0;
#ifdef __EMSCRIPTEN__
  // The browser shows the canvas when it gets its turn, at its next frame.
  if (in.renderer || in.glbild || in.flach) web::NaechstesBild();
#endif
  const auto jetzt = Uhr::now();
  if (warten) in.frist += periode;
  // A renderer that claims vsync but presents faster than the display
  // refreshes, on average over a second (a virtual X server, vsync switched
  // off in the driver, a driver that throttles to a rate of its own), is
  // paced like one without: its vsync off, the game's own wait on.
  if (in.vsync && in.letzteDarstellung != Uhr::time_point{}) {
    in.vsyncSumme += jetzt - in.letzteDarstellung;
    if (++in.vsyncZahl >= hz) {
      if (in.vsyncSumme < periode * hz * 97 / 100) {
        in.vsync = false;
        SDL_RenderSetVSync(in.renderer.get(), 0);
      }
      in.vsyncSumme = {};
      in.vsyncZahl = 0;
    }
  }
  in.letzteDarstellung = jetzt;
  Protokollieren(in, ankunft, faellig, gewartet);
  return ok;
}

}  // namespace win
