#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
TEST(WiedergabeProbe, Laeuft) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "quorvane_kein_treiber", 1);
  auto sk = wg::SkriptLesen(R"(
saat 7
300 auf 320 240
600 maus 100 200
700 ab 100 200
750 auf 100 200
2000 taste rechts
60000 los rechts
61000 ende
)");
  auto t0 = std::chrono::steady_clock::now();
  auto e = wg::Spielen(sk);
  auto t1 = std::chrono::steady_clock::now();
  auto e2 = wg::Spielen(sk);
  printf("status %d bilder %lld dauer %u punkte %d level %d fehler %s lauf %s ms %lld\n", e.status, (long long)e.bilder, e.dauer, e.punkte, e.level, e.fehler.c_str(), wg::Hex64(e.laufHash).c_str(),
   (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1-t0).count());
  for (auto& m : e.merkmale) printf(" %s", m.c_str()); printf("\n");
  EXPECT_EQ(e.laufHash, e2.laufHash);
}
