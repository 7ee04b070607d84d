// The game's hot paths, measured in one run on one machine: composing a
// round's frame (the busiest and a quiet one, with our blitter and with
// SDL's), one simulation frame, a menu frame, the catalogue, the present, the
// start-up to the first picture, the peak memory of a session, and beside
// them a memcpy of one 640 x 480 x 2 frame and colour-keyed copies of a
// 250 x 250 tile. At the end a table sets every median against the memcpy
// and against SDL's blitter of the same run.
//
//   bench_Leistung                       9 repetitions, medians only (defaults)
//   DISPLAY=:9 bench_Leistung            also the present and the start-up on X
//   bench_Leistung --benchmark_filter=Zeichne   any Google Benchmark flag
//
// The program runs headless (SDL's dummy drivers); the game's clock and event
// source are replaced through the platform layer's test seams. The start-up
// and everything on X run in child processes of this same program, started
// with --tempo-kind=... (never by hand).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "ui/Menue.h"
#include "platform/DirectDraw.h"
#include "platform/Pruefstand.h"
#include "platform/Ereignisse.h"

extern char** environ;

// Every allocation of the program's C++ code is counted, so that a frame that
// allocates shows in its counters (SDL's own allocations are not seen here).
namespace {
int64_t g_allokationen = 0;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // new and delete below are a matched pair
#endif
void* operator new(std::size_t n) {
  ++g_allokationen;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr size_t kBildBytes = 640 * 480 * 2;

// ---------------------------------------------------------------------------
// The game, set up as the program sets itself up.

uint32_t g_uhr = 100000;       // the game's tick count
uint32_t g_proDoEvents = 0;    // ms the clock moves each time events run
bool g_anhalten = false;       // the next event point leaves Form_Load
struct Anhalten {};

int64_t JetztNs(clockid_t uhr = CLOCK_MONOTONIC) {
  timespec t{};
  clock_gettime(uhr, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void UhrUndEreignisse() {
  win::SetzeUhr([] { return g_uhr; });
  win::SetzeEreignisHaken([] {
    g_uhr += g_proDoEvents;
    if (g_anhalten) {
      g_anhalten = false;
      throw Anhalten{};
    }
  });
}

// Form_Load as the executable runs it (tables, highscores, sound, display,
// start picture, catalogue), left at its first event point: the start screen
// is up and nothing is drawn yet.
std::unique_ptr<Spielfenster> Gestartet() {
  auto f = std::make_unique<Spielfenster>();
  g_anhalten = true;
  try {
    f->Form_Load();
  } catch (const Anhalten&) {
  }
  g_anhalten = false;
  f->ablauf.Modus = 2;
  return f;
}

Spielfenster& Spiel() {
  static std::unique_ptr<Spielfenster> f = Gestartet();
  return *f;
}

// The round's own set-up (sounds loaded, music running, stars, craters), at
// level 0 in the truck; the game clock reads `spielzeit` at the next frame.
void Rundenbeginn(Spielfenster& f, int32_t spielzeit) {
  f.Randomize(4711);
  g_proDoEvents = 1;  // warte(50) needs the clock to move
  f.RundeVorbereiten();
  g_proDoEvents = 0;
  f.runde.RundenStart = int32_t(g_uhr) - spielzeit;
  f.runde.Spielzeit = spielzeit;
  f.runde.TickJetzt = int32_t(g_uhr) - 50;  // the next frame is one of 50 ms
  f.runde.BildZeit = 50;
  f.runde.Schritt = float(50 * 60 / 1024.0);
}

// The busiest frame of a round: level 40, twenty of every enemy kind on
// screen, the lander, ten plasma balls and ten shots in flight, the rocket
// launched half a second ago between the station and the truck, the astronaut
// on foot firing his jet pack.
void Geschaeftig(Spielfenster& f) {
  const int32_t t = 100000;
  Rundenbeginn(f, t);
  f.station.Level = 39;
  f.StationBauen();  // level 40

  f.spieler.SpielerX = 15800;
  f.spieler.SpielerY = 300;
  f.spieler.SpielerVx = 0.05f;
  f.spieler.SpielerVy = -0.02f;
  f.spieler.KameraX = f.spieler.SpielerX - 320;
  const float k = f.spieler.KameraX;
  f.spieler.ImTruck = false;
  f.spieler.AstronautRichtung = 1;
  f.spieler.TasteOben = true;  // the jet pack fires all frame
  f.spieler.Schub = true;
  f.spieler.Treibstoff = 800;
  f.spieler.TruckX = f.spieler.SpielerX - 200;
  f.spieler.TruckRichtung = 1;
  f.bombe.BombeX = f.spieler.TruckX + 150;
  f.bombe.BombeY = 435;

  f.station.StationX = int32_t(k) + 560;
  f.station.LevelStart = t - 24 * f.station.CountdownTakt - 500;  // the countdown ran out
  for (int32_t i = 1; i <= 24; ++i) f.station.CountdownAnzeige[i] = false;
  f.station.RaketeStart = t - 500;
  f.station.RaketeX = float(f.station.StationX - 250);
  f.station.RaketeY = 300;

  f.feinde.FeuerballAnzahl = f.feinde.MeteorAnzahl = f.feinde.ScheibeAnzahl = f.feinde.TraubeAnzahl = 20;
  for (int32_t i = 1; i <= 20; ++i) {
    const auto x = [&](int32_t art) { return k + 16 + 30 * i + 7 * art; };
    const auto y = [&](int32_t art) { return float(40 + (37 * i + 53 * art) % 380); };
    f.feinde.FeuerballX[i] = x(0), f.feinde.FeuerballY[i] = y(0), f.feinde.FeuerballTreffer[i] = 0;
    f.feinde.MeteorX[i] = x(1), f.feinde.MeteorY[i] = y(1), f.feinde.MeteorWeg[i] = 0;
    f.feinde.ScheibeX[i] = x(2), f.feinde.ScheibeY[i] = y(2), f.feinde.ScheibeDy[i] = i % 2 ? 1.0f : -1.0f,
    f.feinde.ScheibeTreffer[i] = 0;
    f.feinde.TraubeX[i] = x(3), f.feinde.TraubeY[i] = y(3), f.feinde.TraubeTreffer[i] = 0;
    f.feinde.TraubeBasisX[i] = x(3), f.feinde.TraubeBasisY[i] = y(3) - 100, f.feinde.TraubeStart[i] = t;
  }
  f.feinde.LanderAnzahl = 1;
  f.feinde.LanderX[1] = f.spieler.SpielerX + 60;
  f.feinde.LanderY[1] = f.feinde.LanderHoehe[1] = 200;
  f.feinde.LanderEinschlag[1] = 0;
  for (int32_t o = 1; o <= 10; ++o) {
    f.station.PlasmaWeg[o] = 0;
    f.station.PlasmaX[o] = k + 55 * o;
    f.station.PlasmaY[o] = float(90 + 28 * o);
    f.station.PlasmaVx[o] = o % 2 ? 1.5f : -1.5f;
    f.station.PlasmaVy[o] = -1.0f;
  }
  for (int32_t s = 1; s <= 10; ++s) {
    f.waffen.SchussAktiv[s] = true;
    f.waffen.SchussX[s] = double(k) + 120 + 45 * s;
    f.waffen.SchussY[s] = 80 + 30 * s;
    f.waffen.SchussDx[s] = s % 2 ? 3.0 : -3.0;
    f.waffen.SchussDy[s] = -1.0;
  }
}

// A quiet frame: the round has just begun, the player sits in the truck.
void Ruhig(Spielfenster& f) { Rundenbeginn(f, 50); }

// Copies, fills, pixel writes and flips one call of fn makes (through the blit
// log), so that a frame that ended early cannot pass for a fast one.
struct Zaehlung {
  int64_t kopien = 0, pixel = 0, fuellungen = 0, flips = 0, kopiePixel = 0;
};
template <class Fn>
Zaehlung Zaehle(Fn&& fn) {
  std::vector<dd::BlitEintrag> log;
  dd::BlitProtokoll(&log);
  fn();
  dd::BlitProtokoll(nullptr);
  Zaehlung z;
  for (const auto& e : log) {
    switch (e.art) {
      case dd::BlitEintrag::Art::Kopie: ++z.kopien, z.kopiePixel += int64_t(e.w) * e.h; break;
      case dd::BlitEintrag::Art::Pixel: ++z.pixel; break;
      case dd::BlitEintrag::Art::Fuellung: ++z.fuellungen; break;
      case dd::BlitEintrag::Art::Flip: ++z.flips; break;
    }
  }
  return z;
}

// C++ allocations per iteration since `vorher`.
void Allokationen(benchmark::State& state, int64_t vorher) {
  state.counters["Allok"] =
      benchmark::Counter(double(g_allokationen - vorher), benchmark::Counter::kAvgIterations);
}

void Zaehlerein(benchmark::State& state, const Zaehlung& z) {
  state.counters["Kopien"] = double(z.kopien);
  state.counters["KopiePixel"] = double(z.kopiePixel);
  state.counters["Pixel"] = double(z.pixel);
}

// ---------------------------------------------------------------------------
// The reference: one frame's bytes.

void Memcpy_Bild(benchmark::State& state) {
  std::vector<uint8_t> a(kBildBytes, 1), b(kBildBytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kBildBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBildBytes));
}
BENCHMARK(Memcpy_Bild)->UseRealTime();

// ---------------------------------------------------------------------------
// Composing a round's frame. Zeichne() composes and flips; headless the flip
// is a copy of the back buffer into the primary surface.

void Zeichne_Frame(benchmark::State& state, void (*zustand)(Spielfenster&), dd::Blitter blitter) {
  Spielfenster& f = Spiel();
  zustand(f);
  dd::BlitterWahl(blitter);
  const Zaehlung z = Zaehle([&] { f.Zeichne(); });
  if (z.flips != 1) {
    dd::BlitterWahl(dd::Blitter::Eigen);
    state.SkipWithError("the frame was not flipped");
    return;
  }
  const int64_t allok = g_allokationen;
  for (auto _ : state) {
    f.Zeichne();
    benchmark::ClobberMemory();
  }
  Allokationen(state, allok);
  dd::BlitterWahl(dd::Blitter::Eigen);
  Zaehlerein(state, z);
}

BENCHMARK_CAPTURE(Zeichne_Frame, eigen, Geschaeftig, dd::Blitter::Eigen)->Name("Zeichne_Geschaeftig/eigen")->UseRealTime();
BENCHMARK_CAPTURE(Zeichne_Frame, sdl, Geschaeftig, dd::Blitter::SDL)->Name("Zeichne_Geschaeftig/SDL")->UseRealTime();
BENCHMARK_CAPTURE(Zeichne_Frame, rle, Geschaeftig, dd::Blitter::SDL_RLE)->Name("Zeichne_Geschaeftig/SDL_RLE")->UseRealTime();
BENCHMARK_CAPTURE(Zeichne_Frame, ruhig, Ruhig, dd::Blitter::Eigen)->Name("Zeichne_Ruhig/eigen")->UseRealTime();
BENCHMARK_CAPTURE(Zeichne_Frame, ruhig_sdl, Ruhig, dd::Blitter::SDL)->Name("Zeichne_Ruhig/SDL")->UseRealTime();

// The parts of Zeichne() that are not composition: the present and the event
// point of the frame-start check.
void Flip_Kopflos(benchmark::State& state) {
  Spielfenster& f = Spiel();
  for (auto _ : state) {
    if (f.katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT) != 0) {
      state.SkipWithError("Flip failed");
      break;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Flip_Kopflos)->UseRealTime();

void Ereignispunkt(benchmark::State& state) {
  Spielfenster& f = Spiel();
  for (auto _ : state) f.DoEvents();
}
BENCHMARK(Ereignispunkt)->UseRealTime();

// ---------------------------------------------------------------------------
// One simulation frame of 50 ms at level 40, from the busiest state: Bild()
// with the display switched off, so that its drawing step returns at once.
// Each iteration starts from that state again (set up untimed).

void Simulation_Level40(benchmark::State& state) {
  Spielfenster& f = Spiel();
  int64_t sterben = 0, allok = 0;
  for (auto _ : state) {
    Geschaeftig(f);
    f.ablauf.DisplayBereit = false;
    const int64_t a0 = g_allokationen;
    const int64_t t0 = JetztNs();
    const bool ende = f.Bild();
    const int64_t t1 = JetztNs();
    allok += g_allokationen - a0;
    f.ablauf.DisplayBereit = true;
    benchmark::DoNotOptimize(ende);
    if (f.runde.BildZeit != 50 || ende) {
      state.SkipWithError("not a 50 ms frame of an open round");
      break;
    }
    sterben += f.gefahren.TodZeit != 0;
    state.SetIterationTime(double(t1 - t0) * 1e-9);
  }
  state.counters["Tod"] = benchmark::Counter(double(sterben), benchmark::Counter::kAvgIterations);
  state.counters["Allok"] = benchmark::Counter(double(allok), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Simulation_Level40)->UseManualTime();

// ---------------------------------------------------------------------------
// A menu frame at 60 Hz: the page, the buttons, 50 runners moved by 16 or 17
// ms and drawn, the pointer, the flip.

void Menue_Bild(benchmark::State& state) {
  Spielfenster& f = Spiel();
  f.ablauf.Modus = 2;
  f.menue.MenueSeite = 0;
  f.menue.KnopfMaus = f.menue.KnopfGedrueckt = 0;
  win::SetzeCursor(320, 240);
  f.menue.MenueZeitVorher = int32_t(g_uhr);
  const Zaehlung z = Zaehle([&] {
    g_uhr += 17;
    f.Zeichne_Menue();
  });
  if (z.flips != 1) {
    state.SkipWithError("the menu frame was not flipped");
    return;
  }
  uint32_t n = 0;
  const int64_t allok = g_allokationen;
  for (auto _ : state) {
    g_uhr += (n++ % 3 == 2) ? 16 : 17;  // 50 ms every three frames
    f.Zeichne_Menue();
    benchmark::ClobberMemory();
  }
  Allokationen(state, allok);
  Zaehlerein(state, z);
}
BENCHMARK(Menue_Bild)->UseRealTime();

// ---------------------------------------------------------------------------
// The catalogue: 19 sheets decoded from the embedded bitmaps and converted,
// the runner mask and colours, the runners placed.

// Counters: the memory of the runs that describe the sheets for keyed
// copies, in KiB and in per cent of the sheets' own pixels.
void InitSurfaces(benchmark::State& state) {
  Spielfenster& f = Spiel();
  for (auto _ : state) {
    f.InitSurfaces();
    benchmark::ClobberMemory();
  }
  if (!f.katalog.SchriftBild) {
    state.SkipWithError("the catalogue is incomplete");
    return;
  }
  size_t laeufe = 0, pixel = 0;
  for (const dd::SurfacePtr* s :
       {&f.katalog.TextZeile, &f.katalog.AstronautBild, &f.katalog.BodenBild, &f.katalog.FeuerBild, &f.katalog.AutoBild,
        &f.katalog.Rad1Bild, &f.katalog.Rad2Bild, &f.katalog.KanoneBild, &f.katalog.Feind1Bild,
        &f.katalog.ExplosionBild, &f.katalog.BombeBild, &f.katalog.StationBild, &f.katalog.AnzeigeBild,
        &f.katalog.BergeBild, &f.katalog.MenueBild, &f.katalog.LaeuferBild, &f.katalog.GalaxyBild,
        &f.katalog.PointerBild, &f.katalog.SchriftBild}) {
    laeufe += (*s)->LaufBytes();
    pixel += (*s)->PixelBytes();
  }
  state.counters["LaeufeKiB"] = double(laeufe) / 1024;
  state.counters["LaeufeProzent"] = 100.0 * double(laeufe) / double(pixel);
}
BENCHMARK(InitSurfaces)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// One 250 x 250 tile of the sky sheet (250 x 1500) onto the back buffer:
// the top tile, and the billboard at the bottom of the sheet (an RLE-encoded
// sheet is walked from its top to find a rectangle's first row).

void Kachel250(benchmark::State& state, int32_t y0, uint32_t flags, dd::Blitter blitter) {
  Spielfenster& f = Spiel();
  const dd::RECT r{0, y0, 250, y0 + 250};
  dd::BlitterWahl(blitter);
  for (auto _ : state) {
    if (f.katalog.BackBuffer->BltFast(195, 115, f.katalog.GalaxyBild.get(), r, flags) != 0) {
      state.SkipWithError("BltFast failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  dd::BlitterWahl(dd::Blitter::Eigen);
}
constexpr uint32_t kSchluessel = dd::DDBLTFAST_SRCCOLORKEY | dd::DDBLTFAST_WAIT;
BENCHMARK_CAPTURE(Kachel250, a, 0, kSchluessel, dd::Blitter::Eigen)->Name("Kachel250_Schluessel_y0/eigen")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, b, 0, kSchluessel, dd::Blitter::SDL)->Name("Kachel250_Schluessel_y0/SDL")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, c, 0, kSchluessel, dd::Blitter::SDL_RLE)->Name("Kachel250_Schluessel_y0/SDL_RLE")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, d, 1250, kSchluessel, dd::Blitter::Eigen)->Name("Kachel250_Schluessel_y1250/eigen")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, e, 1250, kSchluessel, dd::Blitter::SDL)->Name("Kachel250_Schluessel_y1250/SDL")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, f, 1250, kSchluessel, dd::Blitter::SDL_RLE)->Name("Kachel250_Schluessel_y1250/SDL_RLE")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, g, 0, dd::DDBLTFAST_WAIT, dd::Blitter::Eigen)->Name("Kachel250_Deckend/eigen")->UseRealTime();
BENCHMARK_CAPTURE(Kachel250, h, 0, dd::DDBLTFAST_WAIT, dd::Blitter::SDL)->Name("Kachel250_Deckend/SDL")->UseRealTime();

// Rectangles cut from a sheet, colour-keyed onto the back buffer as the game
// cuts them: an enemy frame from the middle of its sheet, the middle of a sky
// tile, part of a mountain strip, a status-display lamp, a glyph onto the
// text line. (SDL's RLE walks an encoded sheet from its top to the
// rectangle's first row and along each row to its left edge.)
struct Teil {
  dd::SurfacePtr Katalog::*bild;
  dd::RECT r;
  int32_t x, y;
  bool aufZeile;  // onto TextZeile instead of the back buffer
};
void TeilKopie(benchmark::State& state, Teil t, dd::Blitter blitter) {
  Spielfenster& f = Spiel();
  dd::Surface* ziel = t.aufZeile ? f.katalog.TextZeile.get() : f.katalog.BackBuffer.get();
  dd::BlitterWahl(blitter);
  for (auto _ : state) {
    if (ziel->BltFast(t.x, t.y, (f.katalog.*t.bild).get(), t.r, kSchluessel) != 0) {
      state.SkipWithError("BltFast failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  dd::BlitterWahl(dd::Blitter::Eigen);
}
#define TEIL(name, ...)                                                                                         \
  BENCHMARK_CAPTURE(TeilKopie, name##_e, Teil{__VA_ARGS__}, dd::Blitter::Eigen)->Name(#name "/eigen")->UseRealTime(); \
  BENCHMARK_CAPTURE(TeilKopie, name##_s, Teil{__VA_ARGS__}, dd::Blitter::SDL)->Name(#name "/SDL")->UseRealTime();     \
  BENCHMARK_CAPTURE(TeilKopie, name##_r, Teil{__VA_ARGS__}, dd::Blitter::SDL_RLE)->Name(#name "/SDL_RLE")->UseRealTime()
TEIL(Teil_Feind, &Katalog::Feind1Bild, {150, 250, 200, 300}, 300, 200, false);
TEIL(Teil_Himmel, &Katalog::GalaxyBild, {65, 565, 185, 685}, 260, 180, false);
TEIL(Teil_Berge, &Katalog::BergeBild, {340, 160, 640, 320}, 0, 310, false);
TEIL(Teil_Anzeige, &Katalog::AnzeigeBild, {200, 40, 240, 60}, 300, 440, false);
TEIL(Teil_Glyphe, &Katalog::SchriftBild, {160, 16, 176, 32}, 100, 0, true);
#undef TEIL

// A whole 640 x 480 fill with black, as every frame begins.
void Fuellung_Bild(benchmark::State& state) {
  Spielfenster& f = Spiel();
  for (auto _ : state) {
    if (f.katalog.BackBuffer->BltColorFill(nullptr, 0) != 0) {
      state.SkipWithError("BltColorFill failed");
      break;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Fuellung_Bild)->UseRealTime();

// ---------------------------------------------------------------------------
// Child processes: the start-up, and the present on a real X server.

std::string g_selbst;  // this program's path

std::vector<std::string> Umgebung(const std::string& treiber) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string s(*e);
    if (s.rfind("SDL_VIDEODRIVER=", 0) == 0 || s.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
    env.push_back(s);
  }
  env.push_back("SDL_VIDEODRIVER=" + treiber);
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

// A pipe whose ends are closed in every child, away from the low numbers
// the children get theirs on.
bool Rohr(int p[2]) {
  int q[2];
  if (pipe2(q, O_CLOEXEC) != 0) return false;
  p[0] = fcntl(q[0], F_DUPFD_CLOEXEC, 10);
  p[1] = fcntl(q[1], F_DUPFD_CLOEXEC, 10);
  close(q[0]), close(q[1]);
  return p[0] >= 0 && p[1] >= 0;
}

// Runs this program again with args; the child gets `aus` as its fd 3 and
// `ein` (if any) as its fd 4, and nothing else of ours.
pid_t Starte(const std::vector<std::string>& args, const std::vector<std::string>& env, int aus, int ein = -1) {
  std::vector<char*> a, e;
  for (const auto& s : args) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
  e.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, aus, 3);
  if (ein >= 0) posix_spawn_file_actions_adddup2(&fa, ein, 4);
  pid_t pid = -1;
  if (posix_spawn(&pid, g_selbst.c_str(), &fa, nullptr, a.data(), e.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

bool LiesAlles(int fd, void* p, size_t n) {
  auto* b = static_cast<uint8_t*>(p);
  while (n > 0) {
    const ssize_t k = read(fd, b, n);
    if (k <= 0) return false;
    b += k, n -= size_t(k);
  }
  return true;
}

bool X11Verfuegbar() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Each iteration spawns the child with a report pipe on fd 3 and times it
// from just before the spawn to the clock reading it reports; the counter
// SpitzeMiB is the highest peak resident memory a child reported.
void KindMessen(benchmark::State& state, const std::vector<std::string>& args, const std::string& treiber,
                const char* scheitern) {
  if (treiber == "x11" && !X11Verfuegbar()) {
    state.SkipWithError("no X display (set DISPLAY)");
    return;
  }
  const auto env = Umgebung(treiber);
  double spitze = 0;
  for (auto _ : state) {
    int p[2];
    if (!Rohr(p)) {
      state.SkipWithError("pipe");
      break;
    }
    const int64_t t0 = JetztNs();
    const pid_t pid = Starte(args, env, p[1]);
    close(p[1]);
    int64_t t[2] = {0, 0};  // clock reading, peak resident memory (kB)
    const bool gut = pid > 0 && LiesAlles(p[0], t, sizeof t);
    close(p[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (!gut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(scheitern);
      break;
    }
    spitze = std::max(spitze, double(t[1]) / 1024.0);
    state.SetIterationTime(double(t[0] - t0) * 1e-9);
  }
  state.counters["SpitzeMiB"] = spitze;
}

// From a fresh process to the start picture on the screen: exec, loading,
// SDL's video and audio start, highscores, font tables, sound bank, window,
// the start picture decoded, copied and flipped — the first Flip. With
// `katalog`, on to the moment the start screen's loop first lets events run:
// the catalogue (InitSurfaces) is built as well. Measured from just before
// the spawn to the child's clock reading there (both CLOCK_MONOTONIC).
void Start(benchmark::State& state, const std::string& treiber, bool katalog) {
  KindMessen(state, {g_selbst, katalog ? "--tempo-kind=start-katalog" : "--tempo-kind=start", "--tempo-fd=3"},
             treiber, "the child did not reach its first frame");
}
BENCHMARK_CAPTURE(Start, a, "dummy", false)->Name("Start_ErstesBild/kopflos")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, b, "dummy", true)->Name("Start_MitKatalog/kopflos")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, c, "x11", false)->Name("Start_ErstesBild/X11")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, d, "x11", true)->Name("Start_MitKatalog/X11")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Peak memory of a session: the program starts, the start screen is clicked
// away, START is clicked, and a round is driven to the right for 8 s of real
// time; then the child reports its peak resident memory (VmHWM).
void Spitze_Runde(benchmark::State& state, const std::string& treiber) {
  KindMessen(state, {g_selbst, "--tempo-kind=runde", "--tempo-fd=3"}, treiber, "the child did not play its round");
}
void Spitze_Kopflos(benchmark::State& state) { Spitze_Runde(state, "dummy"); }
void Spitze_X11(benchmark::State& state) { Spitze_Runde(state, "x11"); }
BENCHMARK(Spitze_Kopflos)->Name("Spitze_Runde/kopflos")->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Spitze_X11)->Name("Spitze_Runde/X11_GL")->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The present on X: a child process holds the game's window on the X server
// and flips once per request, answering with the wall and CPU time it took.
// The wall time includes the wait for the next refresh (the flip waits, as on
// the screen); the CPU time is what the present costs the process.
struct FlipDienst {
  pid_t pid = -1;
  int an = -1, von = -1;
  FlipDienst() = default;
  FlipDienst(const FlipDienst&) = delete;  // one owner stops the server
  FlipDienst& operator=(const FlipDienst&) = delete;
  ~FlipDienst() {
    if (pid > 0) {
      const char q = 'q';
      if (write(an, &q, 1) != 1) kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

void Flip_X11(benchmark::State& state) {
  if (!X11Verfuegbar()) {
    state.SkipWithError("no X display (set DISPLAY)");
    return;
  }
  static FlipDienst d;
  if (d.pid <= 0) {
    int hin[2], her[2];
    if (!Rohr(hin) || !Rohr(her)) {
      state.SkipWithError("pipe");
      return;
    }
    d.pid = Starte({g_selbst, "--tempo-kind=flip", "--tempo-fd=3", "--tempo-in=4"}, Umgebung("x11"), her[1], hin[0]);
    close(hin[0]), close(her[1]);
    d.an = hin[1], d.von = her[0];
    int64_t bereit = 0;
    if (d.pid <= 0 || !LiesAlles(d.von, &bereit, sizeof bereit)) {
      state.SkipWithError("the X child did not start");
      return;
    }
  }
  double cpu = 0;
  for (auto _ : state) {
    const char c = 'f';
    int64_t t[2] = {0, 0};
    if (write(d.an, &c, 1) != 1 || !LiesAlles(d.von, t, sizeof t) || t[0] < 0) {
      state.SkipWithError("the X child failed");
      break;
    }
    cpu += double(t[1]) * 1e-9;
    state.SetIterationTime(double(t[0]) * 1e-9);
  }
  state.counters["CPU_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Flip_X11)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The process's peak resident memory so far, in kB (VmHWM).
int64_t SpitzeKB() {
  FILE* s = std::fopen("/proc/self/status", "r");
  if (!s) return 0;
  char zeile[256];
  int64_t kb = 0;
  while (std::fgets(zeile, sizeof zeile, s))
    if (std::sscanf(zeile, "VmHWM: %" SCNd64, &kb) == 1) break;
  std::fclose(s);
  return kb;
}

int KindStart(int fd, bool katalog) {
  // Report the time and the peak memory, and leave at once.
  const auto melden = [fd] {
    const int64_t t[2] = {JetztNs(), SpitzeKB()};
    const bool ok = write(fd, t, sizeof t) == sizeof t;
    _exit(ok ? 0 : 3);
  };
  if (katalog)
    win::SetzeEreignisHaken(melden);  // the first event point: the start screen's loop
  else
    dd::SetzeFlipHaken(melden);  // the first flip: the start picture
  auto f = std::make_unique<Spielfenster>();
  try {
    f->Form_Load();
  } catch (...) {
  }
  return 2;  // never got there
}

win::Ereignis Maus(win::Ereignis::Art art, float x, float y) {
  win::Ereignis e;
  e.art = art;
  e.x = x, e.y = y;
  e.knopf = 1;
  return e;
}

int KindRunde(int fd) {
  auto f = std::make_unique<Spielfenster>();
  Spielfenster* s = f.get();
  int schritt = 0;
  int64_t rundeSeit = 0;
  win::SetzeEreignisHaken([s, fd, &schritt, &rundeSeit] {
    using A = win::Ereignis::Art;
    if (schritt == 0) {  // the start screen: a release of the button leads to the menu
      win::SchiebeEreignis(Maus(A::MouseUp, 320, 240));
      schritt = 1;
    } else if (schritt == 1 && s->ablauf.Modus == 2) {  // START
      win::SchiebeEreignis(Maus(A::MouseDown, 117, 205));
      win::SchiebeEreignis(Maus(A::MouseUp, 117, 205));
      schritt = 2;
    } else if (schritt == 2 && s->ablauf.Modus == -1) {
      win::Ereignis e;
      e.art = A::KeyDown;
      e.code = 39;  // drive right, into whatever comes
      win::SchiebeEreignis(e);
      rundeSeit = JetztNs();
      schritt = 3;
    } else if (schritt == 3 && JetztNs() - rundeSeit > 8000000000) {
      const int64_t t[2] = {JetztNs(), SpitzeKB()};
      const bool ok = write(fd, t, sizeof t) == sizeof t;
      _exit(ok ? 0 : 3);
    }
  });
  try {
    f->Form_Load();
  } catch (...) {
  }
  return 2;
}

int KindFlip(int aus, int ein) {
  UhrUndEreignisse();
  Spielfenster& f = Spiel();
  Geschaeftig(f);
  f.Zeichne();
  int64_t bereit = 1;
  if (write(aus, &bereit, sizeof bereit) != sizeof bereit) return 3;
  char c = 0;
  while (read(ein, &c, 1) == 1 && c == 'f') {
    const int64_t w0 = JetztNs(), c0 = JetztNs(CLOCK_PROCESS_CPUTIME_ID);
    const int32_t hr = f.katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT);
    const int64_t t[2] = {hr == 0 ? JetztNs() - w0 : -1, JetztNs(CLOCK_PROCESS_CPUTIME_ID) - c0};
    if (write(aus, t, sizeof t) != sizeof t) return 3;
  }
  _exit(0);  // no orderly shutdown needed
}

// ---------------------------------------------------------------------------
// The table of medians and ratios.

class Verhaeltnisse : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const bool einzeln = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      if (!median && !einzeln) continue;
      // The name without the settings Google Benchmark appends to it.
      std::string name;
      std::istringstream teile(r.run_name.str());
      for (std::string teil; std::getline(teile, teil, '/');) {
        if (teil == "manual_time" || teil == "real_time" || teil.rfind("iterations:", 0) == 0 ||
            teil.rfind("repeats:", 0) == 0 || teil.rfind("min_time:", 0) == 0)
          continue;
        name += (name.empty() ? "" : "/") + teil;
      }
      Zeile z;
      z.ns = r.GetAdjustedRealTime() * Faktor(r.time_unit);
      for (const auto& [k, c] : r.counters) z.zaehler[k] = c.value;
      if (!ergebnisse_.count(name)) reihenfolge_.push_back(name);
      ergebnisse_[name] = z;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& o = GetOutputStream();
    const auto m = ergebnisse_.find("Memcpy_Bild");
    if (m == ergebnisse_.end()) return;
    const double memcpyNs = m->second.ns;
    o << "\nMedians of this run; ratios to one memcpy of a 640 x 480 x 2 frame ("
      << std::fixed << std::setprecision(2) << memcpyNs / 1000 << " us) and to SDL's blitter:\n";
    o << std::left << std::setw(34) << "benchmark" << std::right << std::setw(14) << "median us" << std::setw(11)
      << "x memcpy" << std::setw(11) << "x SDL" << "   counters\n";
    for (const auto& name : reihenfolge_) {
      const Zeile& z = ergebnisse_[name];
      o << std::left << std::setw(34) << name << std::right << std::setw(14) << std::setprecision(2) << z.ns / 1000
        << std::setw(11) << std::setprecision(2) << z.ns / memcpyNs;
      const auto strich = name.find('/');
      std::string sdl;
      if (strich != std::string::npos) {
        const std::string basis = name.substr(0, strich), art = name.substr(strich + 1);
        if (art.rfind("SDL", 0) != 0 && ergebnisse_.count(basis + "/SDL")) sdl = basis + "/SDL";
      }
      if (!sdl.empty())
        o << std::setw(11) << std::setprecision(3) << z.ns / ergebnisse_[sdl].ns;
      else
        o << std::setw(11) << "";
      o << "  ";
      for (const auto& [k, v] : z.zaehler) o << " " << k << "=" << std::setprecision(v == std::floor(v) ? 0 : 2) << v;
      o << "\n";
    }
    // Composition alone: a frame less its present and its event point.
    if (ergebnisse_.count("Flip_Kopflos") && ergebnisse_.count("Ereignispunkt")) {
      const double rest = ergebnisse_["Flip_Kopflos"].ns + ergebnisse_["Ereignispunkt"].ns;
      o << "Composition alone (the frame less Flip_Kopflos and Ereignispunkt):\n";
      for (const auto& name : reihenfolge_) {
        if (name.rfind("Zeichne_", 0) != 0 && name != "Menue_Bild") continue;
        const double ns = ergebnisse_[name].ns - rest;
        o << "  " << std::left << std::setw(32) << name << std::right << std::setw(14) << std::setprecision(2)
          << ns / 1000 << std::setw(11) << ns / memcpyNs << " x memcpy\n";
      }
    }
    // Each SDL variant against ours, as a speed-up.
    for (const auto& name : reihenfolge_) {
      const auto p = name.find("/SDL");
      if (p == std::string::npos) continue;
      const std::string eigen = name.substr(0, p) + "/eigen";
      if (!ergebnisse_.count(eigen)) continue;
      o << "  " << eigen << " is " << std::setprecision(2) << ergebnisse_[name].ns / ergebnisse_[eigen].ns
        << "x as fast as " << name << "\n";
    }
  }

 private:
  struct Zeile {
    double ns = 0;
    std::map<std::string, double> zaehler;
  };
  static double Faktor(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
  std::map<std::string, Zeile> ergebnisse_;
  std::vector<std::string> reihenfolge_;
};

int ZahlNach(const std::string& arg, const char* vorsilbe) {
  return arg.rfind(vorsilbe, 0) == 0 ? std::atoi(arg.c_str() + std::strlen(vorsilbe)) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  char selbst[4096];
  const ssize_t n = readlink("/proc/self/exe", selbst, sizeof selbst - 1);
  g_selbst = n > 0 ? std::string(selbst, size_t(n)) : std::string(argv[0]);

  std::string art;
  int fd = -1, ein = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--tempo-kind=", 0) == 0) art = a.substr(13);
    if (ZahlNach(a, "--tempo-fd=") >= 0) fd = ZahlNach(a, "--tempo-fd=");
    if (ZahlNach(a, "--tempo-in=") >= 0) ein = ZahlNach(a, "--tempo-in=");
  }
  if (art == "start" || art == "start-katalog") return KindStart(fd, art == "start-katalog");
  if (art == "flip") return KindFlip(fd, ein);
  if (art == "runde") return KindRunde(fd);

  // Headless in this process, whatever DISPLAY says (children on X are
  // started with their own driver).
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  UhrUndEreignisse();

  // Defaults: nine repetitions, medians (and the other aggregates) only.
  std::vector<char*> args(argv, argv + argc);
  bool wiederholungen = false, nurAggregate = false;
  for (int i = 1; i < argc; ++i) {
    wiederholungen |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    nurAggregate |= std::strncmp(argv[i], "--benchmark_report_aggregates_only", 34) == 0;
  }
  static char rep[] = "--benchmark_repetitions=9", agg[] = "--benchmark_report_aggregates_only=true";
  if (!wiederholungen) args.insert(args.begin() + 1, rep);
  if (!nurAggregate) args.insert(args.begin() + 1, agg);
  int argn = int(args.size());
  benchmark::Initialize(&argn, args.data());
  if (benchmark::ReportUnrecognizedArguments(argn, args.data())) return 1;
  Verhaeltnisse bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  std::fflush(stdout);
  _exit(0);  // the game's window and devices need no orderly shutdown here
}
