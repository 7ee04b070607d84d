// berge.bmp (640 x 480): three strips of 640 x 160 that form one endless
// mountain panorama 1920 pixels wide (strip 0, 1, 2, then 0 again). The
// round draws it over the sky from y 310 down to the ground at 460, colour
// keyed: above the ridges everything is exact black.
//
// Every function of x below repeats after 1920 pixels, so the panorama has
// no seam where strip 2 continues into strip 0.
#include <algorithm>
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

namespace {

constexpr int Breite = 1920, Hoehe = 160;

// Ridged noise: sharp crests, rounded valleys.
double Grat(double x, uint32_t saat, int periode) {
  double summe = 0, amp = 0.55, norm = 0;
  for (int o = 0; o < 5; ++o) {
    const double n = Rauschen(x, 0.37 * o, saat + uint32_t(o) * 17u, periode);
    summe += amp * (1 - std::fabs(2 * n - 1));
    norm += amp;
    x *= 2;
    periode *= 2;
    amp *= 0.5;
  }
  return summe / norm;
}

// Row of the ridge line of the far and the near range in column x: broad
// massifs from a low octave, sharp crests from the ridged noise on top.
double FernerGrat(int x) {
  const double gross = Rauschen(x / 320.0, 0.5, 3, Breite / 320);
  return 96 - 40 * gross - 58 * std::pow(Grat(x / 192.0, 11, Breite / 192), 1.8);
}
double NaherGrat(int x) {
  const double gross = Rauschen(x / 240.0, 0.5, 7, Breite / 240);
  return 146 - 44 * gross - 62 * std::pow(Grat(x / 128.0, 29, Breite / 128), 2.0);
}

// How a rock face at depth d under the ridge is lit: the ridge's slope,
// averaged over a width that grows with depth, so that the crests' lit and
// shaded flanks run down the mountain and fade into each other.
double Flanke(const std::vector<double>& grat, int x, double d) {
  const int w = 2 + int(d * 0.7);
  auto r = [&](int i) { return grat[size_t((i % Breite + Breite) % Breite)]; };
  return (r(x + w) - r(x - w)) / (2.0 * w);
}

}  // namespace

kunst::Bild BergPanorama() {
  kunst::Bild b(Breite, Hoehe);
  std::vector<double> fern(Breite), nah(Breite);
  for (int x = 0; x < Breite; ++x) {
    fern[size_t(x)] = FernerGrat(x);
    nah[size_t(x)] = NaherGrat(x);
  }
  for (int x = 0; x < Breite; ++x) {
    const double hf = fern[size_t(x)], hn = nah[size_t(x)];
    for (int y = 0; y < Hoehe; ++y) {
      Farbe f{0, 0, 0};
      bool fels = false;
      if (y >= hn) {
        // The near range: grey-violet rock, lit from the left.
        const double d = y - hn;
        const double s = Flanke(nah, x, d);
        const double rinne = Wolke(x / 6.0, y / 30.0, 5, 3, Breite / 6) - 0.5;
        const double korn = Wolke(x / 3.0, y / 3.0, 8, 2, Breite / 3) - 0.5;
        double licht = 0.50 - 1.1 * s + 0.55 * rinne + 0.18 * korn;
        licht = std::clamp(licht, 0.05, 1.0);
        f = Mische(Rgb(40, 36, 50), Rgb(168, 158, 176), licht);
        f = Mische(f, Rgb(30, 28, 38), std::clamp(d / 110.0, 0.0, 0.55));
        if (d < 1.5) f = Mische(f, Rgb(214, 208, 228), 0.6);  // moonlit crest
        fels = true;
      } else if (y >= hf) {
        // The far range: paler and bluer with distance, softer shading.
        const double d = y - hf;
        const double s = Flanke(fern, x, d);
        const double rinne = Wolke(x / 8.0, y / 40.0, 41, 3, Breite / 8) - 0.5;
        double licht = 0.55 - 1.3 * s + 0.35 * rinne;
        licht = std::clamp(licht, 0.15, 1.0);
        f = Mische(Rgb(50, 54, 90), Rgb(130, 136, 182), licht);
        f = Mische(f, Rgb(44, 46, 76), std::clamp(d / 120.0, 0.0, 0.5));
        if (d < 1.5) f = Mische(f, Rgb(176, 182, 226), 0.5);
        fels = true;
      }
      if (fels) Punkt(b, x, y, f);
    }
  }
  Anheben(b);  // keep every rock pixel off the colour key
  return b;
}

kunst::Bild ZeichneBerge() {
  const kunst::Bild p = BergPanorama();
  kunst::Bild b(640, 480);
  for (int s = 0; s < 3; ++s) Kopiere(b, 0, 160 * s, p, 640 * s, 0, 640, Hoehe);
  return b;
}

}  // namespace ob
