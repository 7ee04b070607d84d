// One frame of a round: the display check, the clear, the seventeen layers
// from back to front and the flip; and the parallax background (sky tiles,
// star field, mountain panorama, billboard). A failure anywhere ends the frame
// without a flip, so the screen keeps the previous one.
#include <cmath>
#include <stdexcept>

#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "render/Sterne.h"
#include "app/Zahlen.h"

void Spielfenster::ExplosionZeichnen(int32_t t0, int32_t T, int32_t spalte, int32_t x, int32_t y) {
  const int64_t e = (int64_t(runde.Spielzeit) - int64_t(t0)) / T;
  if (e < 16) ddBitBlt(x, y, 50, 50, katalog.ExplosionBild, spalte, Gerundet(double(50 * e)));
}

void Spielfenster::Zeichne() {
  if (!ablauf.DisplayBereit) return;
  try {
    BildBeginnen();

    // Back to front.
    HimmelZeichnen();
    Sterne();
    BergeZeichnen();
    PlakatZeichnen();
    if (spieler.ImTruck) SchuesseZeichnen(32);  // the truck's shots behind it
    TruckZeichnen();
    BombeZeichnen();
    if (!spieler.ImTruck) SchuesseZeichnen(63);  // the astronaut's in front of it
    FeindeZeichnen();
    if (runde.GameOverZeit == 0) RaketeZeichnen();  // a lost round shows no rocket
    StationZeichnen();
    BodenZeichnen();
    if (!spieler.ImTruck) AstronautZeichnen();
    PlattenZeichnen();
    if (!spieler.ImTruck && spieler.Schub) FlammeZeichnen();
    AnzeigeZeichnen();
    MeldungenZeichnen();

    Pruefe(katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), "Flip");
  } catch (const Fehlschlag& f) {
    // The frame ends here without a flip; the next call draws a new one.
    Einmal("Rundenbild nicht gezeigt", f);
  } catch (const std::out_of_range& f) {
    // An index outside an array: the same.
    Einmal("Rundenbild nicht gezeigt", f);
  }
}

// Five sky tiles that drift right by 0.3 px per pixel the camera moves left.
void Spielfenster::HimmelZeichnen() {
  struct Kachel {
    int32_t a, y, y0;
  };
  static constexpr Kachel kacheln[5] = {
      {7000, 50, 0}, {6360, 100, 750}, {5720, 100, 250}, {7640, 100, 1000}, {8280, 120, 500}};
  const double H = double(spieler.KameraX) / (20.0 / 6.0);
  const int32_t B = Gerundet(25600.0 - H);
  for (const Kachel& k : kacheln) ddBitBlt(B % 12800 - k.a, k.y, 250, 250, katalog.GalaxyBild, 0, k.y0);
}

// Three layers of 11 x 9 grid cells of 60 x 60 with one white star each; the
// grid wraps round the screen width and drifts with the camera.
void Spielfenster::Sterne() {
  PixelZeichnen([&] {
    const int32_t S = Gerundet(double(spieler.KameraX) + 25600.0) % 12800;
    const uint32_t weiss = dd::Surface::Farbe(255, 255, 255);
    static constexpr double faktoren[3] = {0.32, 0.31, 0.30};
    int32_t k = 0;
    for (const double faktor : faktoren) {
      for (int32_t gx = 0; gx <= 600; gx += 60) {
        for (int32_t gy = 0; gy <= win::BildHoehe; gy += 60) {
          ++k;
          const int32_t x = Gerundet(16777216.0 - S * faktor + gx + sterne.SternVersatzX[k]) % win::BildBreite;
          if (x > 0 && x < win::BildBreite) {
            const int32_t y = sterne.SternVersatzY[k] + gy;
            if (y > 0 && y < win::BildHoehe) katalog.BackBuffer->SetLockedPixel(x, y, weiss);
          }
        }
      }
    }
  });
}

// The three strips of BergeBild form one endless panorama 1920 px wide that
// drifts right by 0.45 px per pixel of camera movement to the left.
void Spielfenster::BergeZeichnen() {
  const int32_t M = Gerundet(25600.0 - double(spieler.KameraX) / (20.0 / 9.0));
  const int32_t r = M % 1920;
  const int32_t f = r % win::BildBreite;
  const int32_t s = (1919 - r) / win::BildBreite;
  ddBitBlt(0, 310, f, 160, katalog.BergeBild, win::BildBreite - f, 160 * s);
  ddBitBlt(f, 310, win::BildBreite - f, 160, katalog.BergeBild, 0, 160 * ((s + 1) % 3));
}

// The billboard tile, in front of the mountains at 0.75 px per camera pixel.
void Spielfenster::PlakatZeichnen() {
  const int32_t C = Gerundet(25600.0 - double(spieler.KameraX) / (20.0 / 15.0));
  ddBitBlt(C % 12800 - 7000, 230, 250, 250, katalog.GalaxyBild, 0, 1250);
}
