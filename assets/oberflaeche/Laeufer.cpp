// The runner picture MenueLaeufer.bmp: the menu's trace paths in one colour
// (the colour of pixel (0, 0), which lies on the frame line) on the board's
// grey, and in rows 2, 4 and 6 the three 64-shade trail ramps (green, red,
// blue): shade 1 white, then from nearly white through the full colour to
// the board grey, so that a trail fades into the board behind its runner.
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

namespace {

// Pure amber: no shade of the three ramps comes near it, even in RGB565.
const Farbe PfadFarbe = Rgb(255, 200, 0);

Farbe Spurfarbe(int familie, int k) {
  const Farbe voll[3] = {Rgb(60, 235, 80), Rgb(240, 50, 40), Rgb(60, 110, 255)};
  const Farbe weiss = Rgb(255, 255, 255);
  if (k <= 1) return weiss;
  const Farbe fast = Mische(weiss, voll[familie], 0.12);  // nearly white
  const int vollBei = 12;                                  // the shade in full colour
  if (k <= vollBei) {
    const double t = double(k - 2) / (vollBei - 2);
    return Mische(fast, voll[familie], std::pow(t, 0.8));
  }
  const double t = double(k - vollBei) / (64 - vollBei);
  return Mische(voll[familie], farbe::Platine, std::pow(t, 0.75));
}

}  // namespace

kunst::Bild ZeichneLaeufer() {
  const Platine& p = DiePlatine();
  kunst::Bild b(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Punkt(b, x, y, p.Pfad(x, y) ? PfadFarbe : farbe::Platine);
  for (int k = 1; k <= 64; ++k)
    for (int f = 0; f < 3; ++f) Punkt(b, k, 2 + 2 * f, Spurfarbe(f, k));
  return b;
}

}  // namespace ob
