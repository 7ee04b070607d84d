// What the player controls or carries, on screen: the fading shot trails, the
// truck with cannon and turning wheels (and its destruction), the bomb, the
// astronaut, the ground plates and the jet flame.
#include <cmath>

#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Waffen.h"
#include "ui/Laeufer.h"
#include "app/Zahlen.h"

// Each active shot trails n pixels behind its position, one pixel per unit of
// its direction, fading along one of the runner picture's colour ramps. The
// shot's own position is not drawn.
void Spielfenster::SchuesseZeichnen(int32_t n) {
  PixelZeichnen([&] {
    const double kamera = spieler.KameraX;
    for (int32_t i = 1; i <= 10; ++i) {
      if (!waffen.SchussAktiv[i]) continue;
      const int32_t familie = i % 3 + 1;
      for (int32_t j = 1; j <= n; ++j) {
        const uint32_t farbe = Eintrag(laeufer.LaeuferFarben, j)[familie];
        const int32_t x = Gerundet((waffen.SchussX[i] - kamera) - j * waffen.SchussDx[i]);
        if (x > 0 && x < win::BildBreite) {
          const int32_t y = Gerundet(waffen.SchussY[i] - j * waffen.SchussDy[i]);
          if (y > 0 && y < win::BildHoehe) katalog.BackBuffer->SetLockedPixel(x, y, farbe);
        }
      }
    }
  });
}

// The truck: body, cannon and two wheels placed from the body's left edge L.
// Destroyed, it is an explosion with its two wheels hopping apart.
void Spielfenster::TruckZeichnen() {
  const double tx = spieler.TruckX;
  const double L = tx - double(spieler.KameraX) - 75.0;
  const bool links = spieler.TruckRichtung == -1;

  if (runde.GameOverZeit == 0) {
    const int32_t rad1 = Gerundet(tx / 8.0) % 12;
    const int32_t rad2 = Gerundet(tx / 7.0) % 12;
    const int32_t kanone = 48 * waffen.KanonenWinkel;
    if (links) {
      ddBitBlt(Gerundet(L), 403, 150, 58, katalog.AutoBild, 0, 0);
      ddBitBlt(Gerundet(L + 31), 355, 64, 48, katalog.KanoneBild, 0, kanone);
      ddBitBlt(Gerundet(L + 105), 416, 44, 44, katalog.Rad1Bild, 0, 44 * rad1);
      ddBitBlt(Gerundet(L + 14), 422, 38, 38, katalog.Rad2Bild, 0, 38 * rad2);
    } else {
      ddBitBlt(Gerundet(L), 403, 150, 58, katalog.AutoBild, 150, 0);
      ddBitBlt(Gerundet(L + 55), 355, 64, 48, katalog.KanoneBild, 64, kanone);
      ddBitBlt(Gerundet(L + 1), 416, 44, 44, katalog.Rad1Bild, 0, 44 * rad1);
      ddBitBlt(Gerundet(L + 98), 422, 38, 38, katalog.Rad2Bild, 0, 38 * rad2);
    }
    return;
  }

  const double d = double(runde.Spielzeit) - double(runde.GameOverZeit);
  ExplosionZeichnen(runde.GameOverZeit, 50, 0, Gerundet(tx - double(spieler.KameraX) - 25.0), 415);
  // The rear wheel flies backwards, the front wheel forwards, 0.1 px/ms each,
  // hopping up to 80 px high.
  const double w = d / 10.0;
  const double h = std::fabs(Sinus(d / 300.0)) * -80.0;
  if (links) {
    ddBitBlt(Gerundet(L + 14 - w), Gerundet(h + 422), 38, 38, katalog.Rad2Bild, 0,
             38 * (Gerundet(tx - w * 5 / 7) % 12));
    ddBitBlt(Gerundet(L + 105 + w), Gerundet(h + 416), 44, 44, katalog.Rad1Bild, 0,
             44 * (Gerundet(w * 5 / 8 + tx) % 12));
  } else {
    ddBitBlt(Gerundet(L + 1 - w), Gerundet(h + 416), 44, 44, katalog.Rad1Bild, 0, 44 * (Gerundet(tx - w * 5 / 8) % 12));
    ddBitBlt(Gerundet(L + 98 + w), Gerundet(h + 422), 38, 38, katalog.Rad2Bild, 0,
             38 * (Gerundet(w * 5 / 7 + tx) % 12));
  }
}

// The bomb: lamps blinking red and green every 150 ms while it is carried or
// falling, green once it lies on the ground; an explosion once it went off.
void Spielfenster::BombeZeichnen() {
  const int32_t x = Gerundet(double(bombe.BombeX) - double(spieler.KameraX) - 25.0);
  const int32_t y = Gerundet(double(bombe.BombeY) - 25.0);
  if (bombe.BombeExplodiert == 0) {
    const int32_t spalte = bombe.BombeY < 435 ? ((runde.Spielzeit / 150) % 2) * 50 : 50;
    ddBitBlt(x, y, 50, 50, katalog.BombeBild, spalte, 0);
  } else {
    ExplosionZeichnen(bombe.BombeExplodiert, 50, 0, x, y);
  }
}

// The astronaut: flying above y 429, standing when he does not move, else one
// of four walking steps per 20 px of travel; after his death an explosion of
// 60 ms frames from the second column.
void Spielfenster::AstronautZeichnen() {
  const double sx = double(spieler.SpielerX) - double(spieler.KameraX);
  if (gefahren.TodZeit != 0) {
    ExplosionZeichnen(gefahren.TodZeit, 60, 50, Gerundet(sx - 25.0), Gerundet(double(spieler.SpielerY) - 25.0));
    return;
  }
  const int32_t spalte = spieler.AstronautRichtung < 0 ? 0 : 54;
  int32_t zeile;
  if (spieler.SpielerY < 429)
    zeile = 240;
  else if (std::fabs(double(spieler.SpielerVx) * runde.BildZeit) < 0.1)
    zeile = 0;
  else
    zeile = 60 * (Gerundet(double(spieler.SpielerX) / 20.0) % 4);
  ddBitBlt(Gerundet(sx - 27.0), Gerundet(double(spieler.SpielerY) - 30.0), 54, 60, katalog.AstronautBild, spalte,
           zeile);
}

// Two plate tiles side by side while the plates are carried or falling.
void Spielfenster::PlattenZeichnen() {
  if (bombe.Traegt != 1 && bombe.Faellt != 1) return;
  const double px = double(bombe.PlatteX) - double(spieler.KameraX);
  const int32_t y = Gerundet(bombe.PlatteY);
  ddBitBlt(Gerundet(px - 25.0), y, 25, 20, katalog.BodenBild, 125, 0);
  ddBitBlt(Gerundet(px), y, 25, 20, katalog.BodenBild, 125, 0);
}

// The jet flame at the back edge of the astronaut's sprite.
void Spielfenster::FlammeZeichnen() {
  const int32_t f = (runde.Spielzeit / 50) % 3;
  const double o = spieler.AstronautRichtung < 0 ? 40.0 : 0.0;
  ddBitBlt(Gerundet(double(spieler.SpielerX) - double(spieler.KameraX) + o - 27.0),
           Gerundet(double(spieler.SpielerY) + 44.0 - 30.0), 15, 30, katalog.FeuerBild, 15 * f, 0);
}
