// Two explosion sequences of 16 frames of 50 x 50, centred: a white flash
// with rays, a shock ring racing out, a fireball that swells and breaks up,
// glowing debris flying out, and smoke that rises, darkens and thins out to
// nothing. Column 0 burns golden yellow (enemies, truck, bomb, station,
// rocket); column 1 flashes ice blue (the astronaut's death, plasma balls).
// Neither shares its hue with an enemy: the fire ball and the meteor glow
// red, the plasma ball violet, lander and cluster green. The ice-blue burst
// is also much lighter than the dark violet plasma ball: to red-green
// colour-blind eyes the two hues look alike.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Figuren.h"

namespace figuren {
namespace {

struct Palette {
  Farbe blitz, heiss, gelb, orange, rot, glut;  // fireball from the hottest down
  Farbe rauchHell, rauchDunkel;
  Farbe funke, funkeKalt;
  uint64_t saat;
};

const Palette Feuer{Rgb(255, 255, 250), Rgb(255, 252, 215), Rgb(255, 236, 120), Rgb(250, 196, 50), Rgb(214, 146, 30),
                    Rgb(120, 84, 24),   Rgb(128, 122, 110), Rgb(44, 40, 36),   Rgb(255, 244, 170), Rgb(140, 100, 40),
                    8000};
const Palette Energie{Rgb(250, 255, 255), Rgb(230, 252, 255), Rgb(180, 244, 255), Rgb(110, 220, 250),
                      Rgb(60, 170, 230),  Rgb(30, 100, 150),  Rgb(150, 166, 176), Rgb(44, 56, 66),
                      Rgb(210, 255, 255), Rgb(80, 150, 180),  9000};

struct Teil {
  double vx, vy, groesse, drall;
};

void Sequenz(kunst::Bild& b, int ox, const Palette& p) {
  Zufall z(p.saat);
  std::vector<Teil> puffs, truemmer;
  for (int i = 0; i < 13; ++i) {
    const double a = 2 * Pi * (i + z.Bereich(-0.4, 0.4)) / 13;
    const double v = z.Bereich(0.25, 1.0);
    puffs.push_back({std::cos(a) * v, std::sin(a) * v * 0.8, z.Bereich(0.8, 1.25), z.Gleich()});
  }
  for (int i = 0; i < 14; ++i) {
    const double a = z.Bereich(0, 2 * Pi);
    const double v = z.Bereich(0.55, 1.25);
    truemmer.push_back({std::cos(a) * v, std::sin(a) * v - 0.35, z.Bereich(0.7, 1.5), z.Gleich()});
  }
  for (int e = 0; e < 16; ++e) {
    const int oy = 50 * e;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) {
        const double dx = x + 0.5 - 25, dy = y + 0.5 - 25;
        const double r = std::hypot(dx, dy), th = std::atan2(dy, dx);
        const double u = (th / (2 * Pi) + 0.5) * 10;
        bool gesetzt = false;
        Farbe f;

        // Smoke: puffs drifting out and up, growing, then darkening and
        // shrinking away.
        if (e >= 3) {
          for (const Teil& q : puffs) {
            const double weg = 4 + 17 * (1 - std::exp(-(e - 2) / 4.5));
            const double px = q.vx * weg, py = q.vy * weg - 0.7 * (e - 3);
            double rad = (2.5 + 0.75 * (e - 3)) * q.groesse;
            if (e > 10) rad *= 1 - (e - 10) / 6.5;
            const double d = std::hypot(dx - px, dy - py);
            const double rand = Wolke(x / 3.0, y / 3.0 + e * 0.6, p.saat + 11, 2);
            if (rad > 0 && d < rad * (0.55 + 0.8 * rand)) {
              // Lit from the fire below early on, then grey, then fading.
              const double licht = std::clamp(0.45 - (dy - py) / (2.5 * rad) - (dx - px) / (4 * rad) + 0.6 * (rand - 0.5), 0.0, 1.0);
              Farbe s = Mische(p.rauchDunkel, p.rauchHell, licht);
              if (e < 8) s = Mische(s, p.orange, 0.35 * (8 - e) / 5 * (1 - licht * 0.5));
              s = Mal(s, std::max(0.12, 1 - 0.085 * std::max(0, e - 5)));
              f = s;
              gesetzt = true;
            }
          }
        }

        // Fireball: swells fast, cools, and breaks into holes.
        if (e <= 11) {
          const double R = 5 + 17 * (1 - std::exp(-(e + 0.6) / 2.0)) - std::max(0, e - 5) * 2.0;
          const double rand = Wolke(u, e * 1.4, p.saat + 21, 3, 10);
          const double Rr = R * (0.8 + 0.4 * rand);
          if (r < Rr) {
            const double hitze = std::clamp(1.3 - e * 0.1, 0.0, 1.0);
            const double brodel = Wolke(x / 4.0, y / 4.0 - e * 0.8, p.saat + 31, 3);
            const double t = std::clamp((1 - r / Rr) * 0.9 + brodel * 0.7 - 0.25, 0.0, 1.0) * hitze;
            const double loch = e >= 6 ? (e - 5) * 0.09 : -1;
            if (brodel > loch + (r / Rr) * 0.25) {
              f = Rampe({{0, p.glut}, {0.2, p.rot}, {0.45, p.orange}, {0.7, p.gelb}, {0.9, p.heiss}, {1, p.blitz}}, t);
              gesetzt = true;
            }
          }
        }

        // Debris: glowing fragments flying out, falling a little, cooling.
        if (e >= 1 && e <= 12) {
          for (const Teil& q : truemmer) {
            const double weg = 4.0 * e;
            const double px = q.vx * weg, py = q.vy * weg + 0.09 * e * e;
            const double g = q.groesse * (e > 9 ? 0.7 : 1.0);
            if (std::abs(dx - px) < g && std::abs(dy - py) < g * (0.6 + q.drall * 0.6)) {
              f = Rampe({{0, p.funke}, {0.4, p.orange}, {1, p.funkeKalt}}, (e - 1) / 11.0);
              gesetzt = true;
            }
          }
        }

        // Shock ring: a thin bright ring racing out over the first frames.
        if (e >= 1 && e <= 5) {
          const double ring = 6 + 4.2 * e, dicke = 1.6 - 0.2 * e;
          if (std::abs(r - ring) < dicke) {
            f = Mische(p.heiss, p.gelb, (e - 1) / 4.0);
            gesetzt = true;
          }
        }

        // Flash: a white core with rays in the first frames.
        if (e <= 2) {
          const double kern = e == 0 ? 7 : e == 1 ? 10 : 6;
          const double strahlen = e == 0 ? 21 : e == 1 ? 24 : 16;
          const double a = std::fmod(th + 2 * Pi, Pi / 4);
          const double quer = std::min(a, Pi / 4 - a) * r;
          const double schmal = 1.3 - r / strahlen;
          if (r < kern || (r < strahlen && quer < schmal)) {
            f = r < kern * 0.7 ? p.blitz : Mische(p.heiss, p.gelb, std::min(1.0, r / strahlen));
            gesetzt = true;
          }
        }

        if (gesetzt) Setze(b, ox + x, oy + y, f);
      }
  }
}

}  // namespace

kunst::Bild ZeichneExplosion() {
  kunst::Bild b(100, 800);
  Sequenz(b, 0, Feuer);
  Sequenz(b, 50, Energie);
  return b;
}

}  // namespace figuren
