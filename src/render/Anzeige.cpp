// The status display along the top of the screen (score, level, lives, the
// fuel and countdown gauges with their running gap and blinking arrows) and
// the round's messages in the middle of it.
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "platform/Sprache.h"

namespace {

constexpr int32_t kZehnerPotenz[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};

}  // namespace

void Spielfenster::AnzeigeZeichnen() {
  const auto ziffer = [this](int32_t d, int32_t x, int32_t y) {
    ddBitBlt(x, y, 12, 12, katalog.AnzeigeBild, 93 + 12 * d, 48);
  };
  // One gauge: dial, lit lamps (but the one of the running gap) and, in the
  // blink's on phase, the arrows that are set.
  const auto uhr = [this](const std::array<bool, 27>& lampen, int32_t ux, int32_t uy, int32_t luecke) {
    ddBitBlt(ux, uy, 73, 73, katalog.AnzeigeBild, 0, 0);
    for (int32_t i = 1; i <= 24; ++i)
      if (i != luecke && lampen[i])
        ddBitBlt(ablauf.RingX[i] + ux, ablauf.RingY[i] + uy, 18, 18, katalog.AnzeigeBild, 55 + 18 * i, 0);
    if ((runde.Spielzeit / 500) % 2 == 0) {
      if (lampen[25]) ddBitBlt(ablauf.RingX[25] + ux, ablauf.RingY[25] + uy, 12, 25, katalog.AnzeigeBild, 73, 18);
      if (lampen[26]) ddBitBlt(ablauf.RingX[26] + ux, ablauf.RingY[26] + uy, 12, 25, katalog.AnzeigeBild, 88, 18);
    }
  };

  const int32_t g = (runde.Spielzeit / 40) % 24;  // the lamp left out in this frame
  const bool geradeSekunde = (runde.Spielzeit / 1000) % 2 == 0;

  for (int32_t n = 0; n <= 5; ++n)
    ziffer((runde.Punkte % kZehnerPotenz[6 - n]) / kZehnerPotenz[5 - n], 20 + 12 * n, 11);

  ddBitBlt(20, 110, 75, 5, katalog.AnzeigeBild, 353, geradeSekunde ? 41 : 46);
  uhr(spieler.TankAnzeige, 20, 30, g);

  ddBitBlt(500, 4, 95, 27, katalog.AnzeigeBild, 213, 41);
  ziffer((station.Level % 100) / 10, 596, 11);
  ziffer(station.Level % 10, 608, 11);

  ddBitBlt(547, 110, 75, 5, katalog.AnzeigeBild, 428, geradeSekunde ? 41 : 46);
  uhr(station.CountdownAnzeige, 547, 30, g);

  for (int32_t i = 1; i <= gefahren.Leben; ++i) ddBitBlt(40 * i + 182, 14, 36, 30, katalog.AnzeigeBild, 0, 73);
  for (int32_t i = gefahren.Leben + 1; i <= 5; ++i) ddBitBlt(40 * i + 182, 14, 36, 30, katalog.AnzeigeBild, 36, 73);
}

void Spielfenster::MeldungenZeichnen() {
  if (runde.GameOverZeit != 0 && int64_t(runde.Spielzeit) - runde.GameOverZeit > 2500)
    SchriftAusgabe(265, 220, "Game Over", -1, 0, 48);
  if (station.RaketeStart != 0 && int64_t(runde.Spielzeit) - station.RaketeStart < 5000) {
    SchriftAusgabe(235, 200, win::Text("Rakete gestartet!", "Rocket launched!"), -1, 0, 48);
    SchriftAusgabe(215, 240, win::Text("Ihr Truck ist in gefahr", "Your truck is at risk"), -1, 0, 48);
  }
}
