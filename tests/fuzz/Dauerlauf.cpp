// quorvane_dauerlauf: the soak. Hours of game time of scripted and random
// play, headless on the fake clock, one whole program run after another:
// the replay corpus under every schedule, the scripted player winning level
// after level until the round is lost, the player driving and flying about
// at random, and random input streams. After every frame the game's
// invariants must hold; every run must end by Escape. Memory is sampled
// after each run; built with the address and leak sanitizers, any report
// ends the soak with a failure.
//
//   quorvane_dauerlauf [game hours, default 10] [wall minutes at most, default 600] [seed]
//
// Prints one line per run and a summary: game hours (fake clock, and the
// part of it inside rounds), wall time, resident memory after the warm-up,
// at the end and at its peak.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Spieler.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "platform/Ereignisse.h"

namespace fs = std::filesystem;
using namespace wg;

namespace {

// The second field of statm is the resident size in pages, so 25600 pages of 4096 bytes give 100
// MB. If the file cannot be read, the result is 0.
double RssMb() {
  std::ifstream f("/proc/self/statm");
  long seiten = 0, resident = 0;
  f >> seiten >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// substr(6) cuts off "VmHWM:", and stod skips the blanks and stops before the unit. The kernel
// gives the value in kB, hence one division by 1024. Without such a line the peak reads 0.
double SpitzeMb() {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind("VmHWM:", 0) == 0) return std::stod(zeile.substr(6)) / 1024.0;
  return 0;
}

// A random input stream as the input fuzzer makes them, only longer.
Skript Zufall(std::mt19937& z) {
  using A = win::Ereignis::Art;
  auto ereignis = [](A a, int32_t code = 0, float x = 0, float y = 0) {
    win::Ereignis e;
    e.art = a;
    e.code = code;
    e.x = x;
    e.y = y;
    e.knopf = (a == A::MouseDown || a == A::MouseUp) ? 1 : 0;
    return e;
  };
  static constexpr int32_t tasten[] = {VK_LINKS, VK_RECHTS, VK_OBEN, VK_UNTEN, VK_Y, VK_P, 13, 8, 65};
  Skript s;
  // All randomness comes from z in a fixed order of draws, so an added or moved draw changes every
  // later stream of the same seed.
  s.saat = z();
  uint32_t t = 200;
  s.eingaben.push_back({t, ereignis(A::MouseUp, 0, 320, 300)});
  s.eingaben.push_back({t + 300, ereignis(A::MouseDown, 0, 110, 205)});
  s.eingaben.push_back({t + 320, ereignis(A::MouseUp, 0, 110, 205)});
  t += 400;
  bool fokus = true, sichtbar = true, pause = false;
  // 200 to 2199 steps. Each moves t on by 60 to 459 ms, so the longest stream lasts about 17
  // minutes of game time, far below the six hours set in main.
  const int n = 200 + int(z() % 2000);
  for (int i = 0; i < n; ++i) {
    t += z() % 400;
    // One draw decides the whole step: a % 20 picks the action and higher bits its details. Values
    // 12 to 19 send nothing, which leaves pauses in the play.
    const uint32_t a = z();
    switch (a % 20) {
      case 0: case 1: case 2: case 3: case 4:
        s.eingaben.push_back({t, ereignis(A::KeyDown, tasten[(a >> 8) % 5])});
        // The release takes the same key bits as the press, so the pair matches. It comes 50 to
        // 1549 ms later and may fall behind events of following steps, which is why the list is
        // sorted at the end.
        s.eingaben.push_back({t + 50 + (a >> 16) % 1500, ereignis(A::KeyUp, tasten[(a >> 8) % 5])});
        break;
      // Codes run from 32 to 255. Escape (27) cannot come up here, so the stream does not end the
      // program early.
      case 5: s.eingaben.push_back({t, ereignis(A::KeyPress, int32_t(32 + (a >> 8) % 224))}); break;
      case 6: case 7: {
        const float x = float((a >> 8) % 640), y = float((a >> 20) % 480);
        s.eingaben.push_back({t, ereignis(A::MouseMove, 0, x, y)});
        s.eingaben.push_back({t + 20, ereignis(A::MouseDown, 0, x, y)});
        s.eingaben.push_back({t + 60, ereignis(A::MouseUp, 0, x, y)});
        break;
      }
      case 8:
        // Taken one time in eight. The flag makes losing and regaining focus alternate; visibility
        // in the next case works the same way.
        if ((a >> 8) % 8 == 0) {
          s.eingaben.push_back({t, ereignis(fokus ? A::LostFocus : A::GotFocus)});
          fokus = !fokus;
        }
        break;
      case 9:
        if ((a >> 8) % 8 == 0) {
          s.eingaben.push_back({t, ereignis(sichtbar ? A::Hidden : A::Shown)});
          sichtbar = !sichtbar;
        }
        break;
      case 10:
        if ((a >> 8) % 4 == 0) {
          s.eingaben.push_back({t, ereignis(A::KeyDown, VK_P)});
          s.eingaben.push_back({t + 30, ereignis(A::KeyUp, VK_P)});
          // Tracks whether P was pressed an odd number of times; it is not read back from the
          // game.
          pause = !pause;
        }
        break;
      case 11:  // START again from the menu after a round
        s.eingaben.push_back({t, ereignis(A::MouseDown, 0, 110, 205)});
        s.eingaben.push_back({t + 30, ereignis(A::MouseUp, 0, 110, 205)});
        break;
      default:
        break;
    }
    t += 60;
  }
  // Whatever is still switched off is restored before the end. The last key release is due before
  // t + 1500, so these events at t + 2000 come after all of the random ones.
  if (!sichtbar) s.eingaben.push_back({t + 2000, ereignis(A::Shown)});
  if (!fokus) s.eingaben.push_back({t + 2000, ereignis(A::GotFocus)});
  if (pause) {
    s.eingaben.push_back({t + 2000, ereignis(A::KeyDown, VK_P)});
    s.eingaben.push_back({t + 2030, ereignis(A::KeyUp, VK_P)});
  }
  s.eingaben.push_back({t + 3000, ereignis(A::KeyPress, 27)});
  // The sort is stable, so events with equal times keep the order in which they were added.
  std::stable_sort(s.eingaben.begin(), s.eingaben.end(), [](const Eingabe& x, const Eingabe& y) { return x.t < y.t; });
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 0);
  const double zielStunden = argc > 1 ? std::atof(argv[1]) : 10.0;
  const double wandMinuten = argc > 2 ? std::atof(argv[2]) : 600.0;

  std::vector<std::string> skripte;
  for (const auto& e : fs::directory_iterator(std::string(QUORVANE_TEST_DIR) + "/skripte"))
    if (e.path().extension() == ".txt") skripte.push_back(e.path().string());
  std::sort(skripte.begin(), skripte.end());

  std::mt19937 z(argc > 3 ? uint32_t(std::strtoul(argv[3], nullptr, 10)) : 20261218u);
  const auto start = std::chrono::steady_clock::now();
  double uhrMs = 0, rundenMs = 0, rssWarm = 0, rssEnde = 0;
  int64_t bilder = 0;
  int fehler = 0;
  for (int lauf = 0;; ++lauf) {
    const double wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (uhrMs / 3.6e6 >= zielStunden || wand / 60 >= wandMinuten) break;
    Optionen o;
    o.grenze = 6u * 3600u * 1000u;
    std::string art;
    Waechter waechter;
    o.nachBild = [&](Treiber& t) {
      const std::string f = waechter(t.spiel);
      if (!f.empty()) {
        const Spielfenster& s = t.spiel;
        std::fprintf(stderr, "run %d (%s): invariant broken after frame %lld: %s\n", lauf, art.c_str(),
                     (long long)t.bild, f.c_str());
        std::fprintf(stderr,
                     "  game time %d, level %d, SpielerX %.1f, KameraX %.1f, TruckX %.1f, in the truck %d, "
                     "dead since %d, speed %.4f, frame %d ms\n",
                     s.runde.Spielzeit, s.station.Level, s.spieler.SpielerX, s.spieler.KameraX, s.spieler.TruckX,
                     int(s.spieler.ImTruck), s.gefahren.TodZeit, s.spieler.SpielerVx, s.runde.BildZeit);
        for (int32_t i = 1; i <= s.feinde.FeuerballAnzahl; ++i)
          std::fprintf(stderr, "  fire ball %d: x %.1f y %.1f hit %d\n", i, s.feinde.FeuerballX[size_t(i)],
                       s.feinde.FeuerballY[size_t(i)], s.feinde.FeuerballTreffer[size_t(i)]);
        std::exit(1);
      }
    };
    Ergebnis e;
    switch (lauf % 4) {
      case 0: {
        const std::string& datei = skripte[size_t(lauf / 4) % skripte.size()];
        const Takt t = AufgezeichneteTakte()[size_t(lauf / 4 / int(skripte.size())) % AufgezeichneteTakte().size()];
        art = fs::path(datei).stem().string() + "/" + TaktName(t);
        o.takt = t;
        e = Spielen(SkriptLesen(DateiLesen(datei)), o);
        break;
      }
      case 1:
      case 2: {
        Auftrag a;
        a.art = lauf % 4 == 1 ? Auftrag::Art::Bombe : Auftrag::Art::Herum;
        a.runden = lauf % 4 == 1 ? 2 : 3;
        a.zufall = z();
        a.name = "Dauer";
        Spieler sp(a);
        const auto vorher = o.nachBild;
        o.nachBild = [&, vorher](Treiber& t) {
          vorher(t);
          sp.Bild(t);
        };
        o.takt = AufgezeichneteTakte()[size_t(lauf / 4) % AufgezeichneteTakte().size()];
        Skript s;
        s.saat = z();
        art = std::string(lauf % 4 == 1 ? "player/bomb" : "player/random") + "/" + TaktName(o.takt);
        e = Spielen(s, o);
        break;
      }
      default: {
        o.takt = AufgezeichneteTakte()[size_t(z() % AufgezeichneteTakte().size())];
        art = "random input/" + TaktName(o.takt);
        e = Spielen(Zufall(z), o);
        break;
      }
    }
    if (e.status != 0) {
      std::fprintf(stderr, "run %d (%s): status %d %s\n", lauf, art.c_str(), e.status, e.fehler.c_str());
      ++fehler;
      if (e.status == -2) return 1;
    }
    uhrMs += e.dauer;
    rundenMs += double(e.rundenzeit);
    bilder += e.bilder;
    const double rss = RssMb();
    if (lauf == 7) rssWarm = rss;
    rssEnde = rss;
    const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("run %4d %-26s level %2d rounds %d  %7.3f h (%7.3f h in rounds)  wall %7.1f s  rss %7.1f MB\n", lauf,
                art.c_str(), e.hoechstesLevel, e.runden, uhrMs / 3.6e6, rundenMs / 3.6e6, w, rss);
    std::fflush(stdout);
  }
  const double wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: %.2f h of game time (%.2f h inside rounds), %lld frames, %.1f min wall, rss after warm-up %.1f MB, "
              "at the end %.1f MB, peak %.1f MB, %d runs not ended by Escape\n",
              uhrMs / 3.6e6, rundenMs / 3.6e6, (long long)bilder, wand / 60, rssWarm, rssEnde, SpitzeMb(), fehler);
  return fehler ? 1 : 0;
}
