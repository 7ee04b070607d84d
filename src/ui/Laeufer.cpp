// The menu's circuit runners: 50 light pulses that walk at random along the
// one-pixel traces of the runner picture, each dragging a fading trail of 64
// points, in three speed groups and three colour families.
#include <cmath>

#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "ui/Laeufer.h"
#include "app/Zahlen.h"

namespace {

struct Richtung {
  int32_t dx, dy;
};

}  // namespace

void Spielfenster::LaeuferSchritt(int32_t j) {
  auto& xs = laeufer.LaeuferX[j];
  auto& ys = laeufer.LaeuferY[j];
  const int32_t x = xs[0], y = ys[0];
  int32_t& dx = laeufer.LaeuferDX[j];
  int32_t& dy = laeufer.LaeuferDY[j];

  // Every path neighbour except the one straight back, in this order.
  Richtung kandidat[4];
  int32_t k = 0;
  if (laeufer.Maske(x + 1, y) && !(dx == -1 && dy == 0)) kandidat[k++] = {1, 0};
  if (laeufer.Maske(x - 1, y) && !(dx == 1 && dy == 0)) kandidat[k++] = {-1, 0};
  if (laeufer.Maske(x, y + 1) && !(dx == 0 && dy == -1)) kandidat[k++] = {0, 1};
  if (laeufer.Maske(x, y - 1) && !(dx == 0 && dy == 1)) kandidat[k++] = {0, -1};

  Richtung neu{};
  if (k > 0) {
    const double r = Rnd();
    neu = kandidat[static_cast<int32_t>(r * k)];
  } else if (laeufer.Maske(x - dx, y - dy) && (dx != 0 || dy != 0)) {
    // A dead end in the picture: the runner turns back rather than stall.
    neu = {-dx, -dy};
  } else {
    return;  // no path pixel around it at all: it stays where it is
  }
  dx = neu.dx;
  dy = neu.dy;

  xs[0] = x + dx;
  ys[0] = y + dy;
  for (int32_t t = 63; t >= 1; --t) {
    xs[t] = xs[t - 1];
    ys[t] = ys[t - 1];
  }
}

void Spielfenster::LaeuferBewegen(int32_t dt) {
  const int32_t n6 = Gerundet(double(dt) / 6);
  const int32_t n5 = Gerundet(double(dt) / 5);
  const int32_t n4 = Gerundet(double(dt) / 4);
  for (int32_t n = 0; n < n6; ++n)
    for (int32_t j = 1; j <= 17; ++j) LaeuferSchritt(j);
  for (int32_t n = 0; n < n5; ++n)
    for (int32_t j = 18; j <= 33; ++j) LaeuferSchritt(j);
  for (int32_t n = 0; n < n4; ++n)
    for (int32_t j = 34; j <= 50; ++j) LaeuferSchritt(j);
}

void Spielfenster::LaeuferZeichnen() {
  PixelZeichnen([&] {
    // Old points first, so the newer point shows where trails cross; point 1
    // (white) lies under point 0 (shade 0, black): the head is a black pixel.
    for (int32_t j = 1; j <= 50; ++j) {
      const int32_t familie = j % 3 + 1;
      for (int32_t t = 63; t >= 0; --t) {
        const int32_t x = laeufer.LaeuferX[j][t], y = laeufer.LaeuferY[j][t];
        if (x < 0 || x >= win::BildBreite || y < 0 || y >= win::BildHoehe)
          throw Fehlschlag(dd::DDERR_INVALIDRECT, "ein Läufer außerhalb des Bildes");
        katalog.BackBuffer->SetLockedPixel(x, y, laeufer.LaeuferFarben[t][familie]);
      }
    }
  });
}
