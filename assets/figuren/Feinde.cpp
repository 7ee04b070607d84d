// The enemies, one column of 50 x 50 frames per kind, each centred on its
// position: fire ball (9 frames, its flame ring spinning), meteor (a rock tumbling once
// round in 9 frames, glowing hot), plasma ball (pulsing in 9 frames, a dark
// violet, so that it is never taken for the light death burst), spiked
// disk (6 frames, one sixth of a turn), lander (7 frames from high up with
// its legs folded to touching down, legs out, feet on the ground line when
// it stands at y 442) and ball cluster (11 frames swinging from one side to
// the other; the scene plays them forth and back).
#include <algorithm>
#include <cmath>

#include "Figuren.h"

namespace figuren {

namespace {

// --- painted pixel by pixel -------------------------------------------------

// A red-hot ball with a white-yellow core and a ring of flame tongues that
// spins round it, one ninth of a turn each frame: compact and round where
// an explosion is a wide golden burst.
void Feuerball(kunst::Bild& b, int ox, int oy, int k) {
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const double dx = x + 0.5 - 25, dy = y + 0.5 - 25;
      const double r = std::hypot(dx, dy), th = std::atan2(dy, dx);
      const double u = (th / (2 * Pi) + 0.5 + k / 9.0) * 9;  // turns with the frame, periodic
      // Tongues: curved back against the turn, so the ball seems to roll.
      const double zunge = Rauschen(u + r * 0.18, 0.5, 1300, 9);
      const double R = 11 + 5.5 * zunge * zunge;
      if (r > R) continue;
      const double glut = Wolke(dx / 3.0 + k * 0.9, dy / 3.0, 1400, 2);
      const double t = r / R + 0.2 * (glut - 0.5) - (r < 4.5 ? 0.25 : 0);
      Setze(b, ox + x, oy + y,
            Rampe({{0.0, Rgb(255, 255, 236)},
                   {0.22, Rgb(255, 226, 120)},
                   {0.42, Rgb(255, 120, 40)},
                   {0.68, Rgb(226, 40, 22)},
                   {0.9, Rgb(160, 20, 20)},
                   {1.0, Rgb(110, 12, 16)}},
                  t));
    }
}

void Meteor(kunst::Bild& b, int ox, int oy, int k) {
  const double dreh = k * 2 * Pi / 9;
  const double lx = -0.55, ly = -0.65, lz = 0.52;  // light from the upper left, toward us
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const double dx = x + 0.5 - 25, dy = y + 0.5 - 25;
      const double r = std::hypot(dx, dy), th = std::atan2(dy, dx);
      // The rock's own frame turns with it.
      const double u = dx * std::cos(-dreh) - dy * std::sin(-dreh);
      const double v = dx * std::sin(-dreh) + dy * std::cos(-dreh);
      const double phi = std::atan2(v, u);
      const double uu = (phi / (2 * Pi) + 0.5) * 7;
      const double R = 10.5 + 5.0 * Wolke(uu, 0.5, 2100, 2, 7);
      const double glut = 2.2 + 2.6 * Rauschen((th / (2 * Pi) + 0.5) * 12, k * 2.3, 2200, 12);
      if (r <= R) {
        const double q = std::min(0.98, r / (R + 0.8));
        const double nz = std::sqrt(1 - q * q);
        const double nx = dx / (R + 0.8), ny = dy / (R + 0.8);
        double licht = std::max(0.0, nx * lx + ny * ly + nz * lz);
        // Texture and craters fixed to the rock.
        const double tex = Wolke(u / 3.0 + 20, v / 3.0 + 20, 2300, 3);
        const double krater = Rauschen(u / 4.2 + 50, v / 4.2 + 50, 2400);
        Farbe f = Mische(Rgb(96, 80, 70), Rgb(176, 158, 136), tex);
        if (krater > 0.7) {
          f = Mal(f, 0.62);
          if (Rauschen((u + 0.8) / 4.2 + 50, (v + 0.8) / 4.2 + 50, 2400) < 0.7) f = Mal(f, 1.5);
        }
        f = Mal(f, 0.35 + 0.95 * licht);
        // Glowing red-hot at the rim.
        const double rand = std::pow(q, 6);
        f = Mische(f, Rgb(240, 60, 36), 0.7 * rand);
        Setze(b, ox + x, oy + y, f);
      } else if (r <= R + glut) {
        const double t = (r - R) / glut;
        Setze(b, ox + x, oy + y,
              Rampe({{0, Rgb(255, 140, 90)}, {0.4, Rgb(230, 50, 30)}, {1, Rgb(110, 16, 16)}}, t));
      }
    }
}

void Plasma(kunst::Bild& b, int ox, int oy, int k) {
  const double puls = std::sin(2 * Pi * k / 9);
  const double R = 9.5 + 2.5 * puls;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const double dx = x + 0.5 - 25, dy = y + 0.5 - 25;
      const double r = std::hypot(dx, dy), th = std::atan2(dy, dx);
      const double u = (th / (2 * Pi) + 0.5) * 10;
      if (r <= R) {
        const double wirbel = Wolke(x / 3.5 + k * 0.7, y / 3.5 - k * 0.5, 3100, 2);
        const double t = r / R * 0.85 + 0.3 * (wirbel - 0.5);
        Setze(b, ox + x, oy + y,
              Rampe({{0, Rgb(250, 210, 255)}, {0.2, Rgb(226, 120, 255)}, {0.5, Rgb(164, 48, 230)}, {1, Rgb(96, 20, 170)}}, t));
        continue;
      }
      // Halo of sparking filaments round the ball, crackling with the pulse.
      const double halo = 3 + 1.5 * puls;
      const double faden = Wolke(u, k * 1.7, 3200, 3, 10);
      const double reich = halo + 8 * std::max(0.0, faden - 0.55);
      if (r <= R + reich) {
        const double t = (r - R) / reich;
        if (r > R + halo && std::abs(Rauschen(u * 3, r / 2 + k, 3300, 30) - 0.5) > 0.22) continue;
        Setze(b, ox + x, oy + y, Rampe({{0, Rgb(150, 50, 230)}, {0.5, Rgb(100, 30, 190)}, {1, Rgb(60, 18, 130)}}, t));
      }
    }
}

// --- drawn with cairo -------------------------------------------------------

void Stachelscheibe(cairo_t* cr, int k) {
  const double dreh = Grad(10.0 * k);  // 6-fold: 6 frames make one sixth of a turn
  Merke m(cr);
  cairo_translate(cr, 25, 25);
  // Spikes.
  for (int i = 0; i < 6; ++i) {
    Merke s(cr);
    cairo_rotate(cr, dreh + i * Pi / 3);
    Vieleck(cr, {{9, -4.2}, {21.5, 0}, {9, 4.2}});
    VerlaufLinear(cr, 9, -4, 9, 4, {{0, Rgb(250, 250, 255)}, {0.5, Rgb(170, 176, 190)}, {1, Rgb(80, 84, 100)}});
    cairo_fill(cr);
  }
  // Disk, lit from the upper left whatever the turn.
  Kreis(cr, 0, 0, 12);
  VerlaufLinear(cr, -12, -12, 12, 12, {{0, Rgb(230, 232, 240)}, {0.5, Rgb(130, 136, 150)}, {1, Rgb(60, 62, 76)}});
  cairo_fill(cr);
  Kreis(cr, 0, 0, 9.3);
  VerlaufLinear(cr, -9, -9, 9, 9, {{0, Rgb(70, 72, 86)}, {1, Rgb(170, 176, 190)}});
  cairo_fill(cr);
  // Running lights on the rim, turning with it.
  for (int i = 0; i < 6; ++i) {
    const double a = dreh + i * Pi / 3 + Pi / 6;
    Scheibe(cr, std::cos(a) * 10.7, std::sin(a) * 10.7, 1.15, Rgb(255, 230, 90));
  }
  // The red eye in the middle.
  Kreis(cr, 0, 0, 5.6);
  VerlaufRadial(cr, -1.5, -1.5, 0.3, 0, 0, 5.6, {{0, Rgb(255, 230, 210)}, {0.35, Rgb(255, 70, 50)}, {1, Rgb(140, 10, 20)}});
  cairo_fill(cr);
  Scheibe(cr, -1.8, -1.8, 1.2, Rgb(255, 255, 255));
}

// Frame k: 0 high up, legs folded, full thrust; 6 touching down, legs out.
void Lander(cairo_t* cr, int k) {
  const double aus = k / 6.0;  // how far the legs are out
  // Retro-rocket flame under the engine, shorter as it comes down.
  if (k < 6) Flamme(cr, 25, 33.5, Pi / 2, 15 - 1.6 * k, 6.5 - 0.5 * k, 4000 + uint64_t(k));
  else Flamme(cr, 25, 33.5, Pi / 2, 4, 4.5, 4006);
  // Legs: hinged at the hull's sides, swinging out and down.
  for (int seite : {-1, 1}) {
    const double hx = 25 + seite * 11, hy = 24;
    const double winkel = Grad(8 + 22 * aus);  // from the vertical, outward
    const double laenge = 12 + 7.75 * aus;  // frame 6: pads on the bottom row 42
    const double fx = hx + seite * std::sin(winkel) * laenge, fy = hy + std::cos(winkel) * laenge;
    Linie(cr, hx, hy, fx, fy, 2.6, Rgb(150, 160, 150));
    Linie(cr, hx - seite * 0.6, hy, fx - seite * 0.6, fy, 1.0, Rgb(220, 228, 220));
    // Strut from the hull's bottom to the leg's middle.
    Linie(cr, 25 + seite * 6, 30, (hx + fx) / 2, (hy + fy) / 2, 1.6, Rgb(100, 110, 104));
    RundRechteck(cr, fx - 3.2, fy - 0.6, 6.4, 2.4, 1);
    Quelle(cr, Rgb(200, 206, 196));
    cairo_fill(cr);
  }
  // Engine bell.
  Vieleck(cr, {{21.5, 29}, {28.5, 29}, {30, 34}, {20, 34}});
  VerlaufLinear(cr, 20, 0, 30, 0, {{0, Rgb(70, 70, 76)}, {0.4, Rgb(170, 170, 176)}, {1, Rgb(60, 60, 66)}});
  cairo_fill(cr);
  // Hull: an octagonal descent stage in green armour.
  Vieleck(cr, {{13, 14}, {37, 14}, {40, 19}, {40, 26}, {36, 30.5}, {14, 30.5}, {10, 26}, {10, 19}});
  VerlaufLinear(cr, 0, 14, 0, 30.5, {{0, Rgb(172, 220, 132)}, {0.45, Rgb(96, 160, 64)}, {1, Rgb(44, 80, 32)}});
  cairo_fill(cr);
  Linie(cr, 10.5, 22.5, 39.5, 22.5, 1, Rgb(60, 70, 52));
  for (double x : {15.0, 21.0, 29.0, 35.0}) {
    Flaeche(cr, x - 1, 24.5, 2, 3.5, Rgb(60, 70, 52));
  }
  // Warning lights that blink down the frames.
  Scheibe(cr, 12.5, 19.5, 1.3, k % 2 ? Rgb(255, 230, 90) : Rgb(120, 100, 40));
  Scheibe(cr, 37.5, 19.5, 1.3, k % 2 ? Rgb(120, 100, 40) : Rgb(255, 230, 90));
  // Cockpit dome with a green eye.
  cairo_new_path(cr);
  cairo_arc(cr, 25, 14.5, 8.5, Pi, 2 * Pi);
  cairo_close_path(cr);
  VerlaufRadial(cr, 22, 9, 0.5, 25, 14.5, 9, {{0, Rgb(230, 240, 220)}, {0.5, Rgb(140, 156, 124)}, {1, Rgb(70, 82, 60)}});
  cairo_fill(cr);
  Ellipse(cr, 25, 11.5, 5, 2.6);
  VerlaufLinear(cr, 20, 9, 30, 14, {{0, Rgb(200, 255, 170)}, {0.5, Rgb(60, 230, 90)}, {1, Rgb(20, 110, 40)}});
  cairo_fill(cr);
  Ellipse(cr, 23.2, 10.6, 1.6, 0.8);
  Quelle(cr, Rgb(255, 255, 255), 0.9);
  cairo_fill(cr);
  Linie(cr, 25, 6, 25, 2.5, 1, Rgb(170, 180, 160));
  Scheibe(cr, 25, 2.3, 1.1, Rgb(255, 80, 60));
}

// Frame k of 11: the cluster hangs from its hover pod and swings from
// -22 to +22 degrees.
void Traube(cairo_t* cr, int k) {
  const double winkel = Grad(-22 + 4.4 * k);
  const double px = 25, py = 6.5;
  Merke m(cr);
  // Tether and balls, swung about the pod.
  {
    Merke s(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -winkel);
    Linie(cr, 0, 0, 0, 11, 1.6, Rgb(140, 150, 130));
    struct Kugel { double x, y, r; };
    const Kugel kugeln[] = {{0, 15, 5}, {-7.5, 20.5, 5.4}, {7.5, 20.5, 5.4}, {0, 25, 5.8},
                            {-6.5, 30.5, 5.2}, {6.5, 30.5, 5.2}, {0, 36, 4.8}};
    // Draw back to front: upper balls first, so the lower overlap them.
    for (const Kugel& q : kugeln) {
      // Light stays at the upper left of the screen as the cluster swings.
      const double c = std::cos(winkel), s2 = std::sin(winkel);
      const double lx = -0.35 * q.r, ly = -0.4 * q.r;
      const double hx = lx * c - ly * s2, hy = lx * s2 + ly * c;  // un-rotate the light offset
      Scheibe(cr, q.x, q.y, q.r + 0.7, Rgb(30, 60, 24));
      Kreis(cr, q.x, q.y, q.r);
      VerlaufRadial(cr, q.x + hx, q.y + hy, 0.4, q.x, q.y, q.r,
                    {{0, Rgb(240, 255, 200)}, {0.35, Rgb(160, 240, 60)}, {0.8, Rgb(60, 150, 30)}, {1, Rgb(30, 80, 20)}});
      cairo_fill(cr);
    }
  }
  // Hover pod.
  Ellipse(cr, px, py, 8, 3.4);
  VerlaufLinear(cr, 0, py - 3.4, 0, py + 3.4, {{0, Rgb(230, 220, 240)}, {0.5, Rgb(140, 120, 170)}, {1, Rgb(70, 56, 96)}});
  cairo_fill(cr);
  Ellipse(cr, px, py - 2.6, 3.6, 2.2);
  VerlaufLinear(cr, 0, py - 5, 0, py - 1, {{0, Rgb(255, 200, 255)}, {1, Rgb(180, 60, 200)}});
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    Scheibe(cr, px + i * 4.5, py + 1, 0.9, (k + i + 3) % 3 == 0 ? Rgb(255, 255, 160) : Rgb(255, 120, 60));
  }
}

}  // namespace

kunst::Bild ZeichneFeinde() {
  kunst::Leinwand l(300, 550);
  cairo_t* cr = l.cr;
  for (int k = 0; k < 6; ++k) {
    Zelle z(cr, 150, 50 * k, 50, 50);
    Stachelscheibe(cr, k);
  }
  for (int k = 0; k < 7; ++k) {
    Zelle z(cr, 200, 50 * k, 50, 50);
    Lander(cr, k);
  }
  for (int k = 0; k < 11; ++k) {
    Zelle z(cr, 250, 50 * k, 50, 50);
    Traube(cr, k);
  }
  kunst::Bild b = l.AlsBild();
  for (int k = 0; k < 9; ++k) {
    Feuerball(b, 0, 50 * k, k);
    Meteor(b, 50, 50 * k, k);
    Plasma(b, 100, 50 * k, k);
  }
  return b;
}

}  // namespace figuren
