// The astronaut: a white pressure suit with a gold visor, a jet pack on his
// back whose nozzle sits where the scene attaches the flame (16 px above the
// cell's bottom, 7.5 px from its back edge), and a blaster held forward at
// the height where his bolts leave. Four walking steps, step 0 standing, and
// a flying pose; the left-facing column is drawn mirrored.
#include <cmath>

#include "Figuren.h"

namespace figuren {
namespace {

const Farbe Anzug = Rgb(238, 238, 232);
const Farbe AnzugSchatten = Rgb(150, 156, 172);
const Farbe Orange = Rgb(244, 130, 36);

struct Pkt {
  double x, y;
};

// Knee position for a leg from hip h to ankle a; the knee bends forward (+x).
Pkt Knie(Pkt h, Pkt a, double l1, double l2) {
  double dx = a.x - h.x, dy = a.y - h.y;
  double d = std::hypot(dx, dy);
  if (d > l1 + l2 - 0.01) {
    const double f = (l1 + l2 - 0.01) / d;
    dx *= f;
    dy *= f;
    d = l1 + l2 - 0.01;
  }
  const double t = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  const double q = std::sqrt(std::max(0.0, l1 * l1 - t * t));
  const double ux = dx / d, uy = dy / d;
  return {h.x + ux * t + uy * q, h.y + uy * t - ux * q};
}

void Glied(cairo_t* cr, Pkt a, Pkt b, double breite, Farbe hell, Farbe dunkel) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_set_line_width(cr, breite);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Shade across the limb: lit from the upper left.
  const double nx = -(b.y - a.y), ny = b.x - a.x, n = std::hypot(nx, ny);
  const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  const double sx = nx / n * breite / 2, sy = ny / n * breite / 2;
  const bool umdrehen = sx + sy > 0;  // keep the light side up-left
  VerlaufLinear(cr, mx + (umdrehen ? sx : -sx), my + (umdrehen ? sy : -sy), mx - (umdrehen ? sx : -sx),
                my - (umdrehen ? sy : -sy), {{0, dunkel}, {0.6, Mische(hell, dunkel, 0.25)}, {1, hell}});
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Stiefel(cairo_t* cr, Pkt knoechel, double kipp, Farbe hell, Farbe dunkel) {
  Merke m(cr);
  cairo_translate(cr, knoechel.x, knoechel.y);
  cairo_rotate(cr, kipp);
  RundRechteck(cr, -3.6, -1.8, 9.2, 5.7, 1.8);
  VerlaufLinear(cr, 0, -2, 0, 4, {{0, hell}, {1, dunkel}});
  cairo_fill(cr);
  Flaeche(cr, -3.6, 2.6, 9.2, 1.3, Mal(dunkel, 0.55));
}

struct Pose {
  Pkt nah, fern;        // ankle targets of the near and the far leg
  double kippNah, kippFern;  // boot tilt (radians, toe down positive)
  double armFern;       // swing of the far arm (radians, forward positive)
};

void Figur(cairo_t* cr, const Pose& p) {
  const Pkt hueft{26.5, 40.5};
  const double l1 = 9.5, l2 = 9.0;
  const Farbe fernHell = Mische(Anzug, AnzugSchatten, 0.55), fernDunkel = Mal(AnzugSchatten, 0.7);

  // Far leg and far arm, in shade behind the body.
  {
    const Pkt h{hueft.x - 1.5, hueft.y};
    const Pkt k = Knie(h, p.fern, l1, l2);
    Glied(cr, h, k, 7, fernHell, fernDunkel);
    Glied(cr, k, p.fern, 6.2, fernHell, fernDunkel);
    Stiefel(cr, p.fern, p.kippFern, Rgb(150, 150, 160), Rgb(80, 82, 96));
  }
  {
    const Pkt s{26, 25};
    const Pkt e{s.x + std::sin(p.armFern) * 8, s.y + std::cos(p.armFern) * 8};
    const Pkt h{e.x + std::sin(p.armFern + 0.5) * 7, e.y + std::cos(p.armFern + 0.5) * 7};
    Glied(cr, s, e, 5.5, fernHell, fernDunkel);
    Glied(cr, e, h, 5, fernHell, fernDunkel);
  }

  // Jet pack: two tanks in a frame, the nozzle at the bottom of its back.
  RundRechteck(cr, 4.5, 15, 17, 29, 3);
  VerlaufLinear(cr, 4.5, 0, 21.5, 0, {{0, Rgb(120, 130, 150)}, {0.35, Rgb(196, 204, 220)}, {1, Rgb(110, 118, 136)}});
  cairo_fill(cr);
  for (double x : {6.5, 13.5}) {
    RundRechteck(cr, x, 16.5, 6, 23, 3);
    VerlaufLinear(cr, x, 0, x + 6, 0, {{0, Rgb(150, 30, 30)}, {0.35, Rgb(240, 90, 70)}, {1, Rgb(130, 20, 24)}});
    cairo_fill(cr);
    Flaeche(cr, x, 22, 6, 1.4, Rgb(240, 240, 240));
  }
  Vieleck(cr, {{5.5, 39.5}, {10.5, 39.5}, {11.3, 44.6}, {3.7, 44.6}});  // nozzle
  VerlaufLinear(cr, 3.7, 0, 11.3, 0, {{0, Rgb(60, 62, 74)}, {0.4, Rgb(150, 154, 170)}, {1, Rgb(56, 58, 70)}});
  cairo_fill(cr);
  Flaeche(cr, 4.3, 43.6, 6.4, 1, Rgb(255, 180, 90));

  // Torso.
  RundRechteck(cr, 19, 20.5, 17.5, 21, 5);
  VerlaufLinear(cr, 19, 20, 36.5, 41, {{0, Rgb(252, 252, 248)}, {0.45, Anzug}, {1, AnzugSchatten}});
  cairo_fill(cr);
  // Straps of the pack over the shoulder and the chest unit.
  Linie(cr, 21, 22, 24, 38, 2, Rgb(120, 128, 146));
  RundRechteck(cr, 29.5, 25, 6.5, 8, 1.2);
  VerlaufLinear(cr, 0, 25, 0, 33, {{0, Rgb(170, 176, 190)}, {1, Rgb(100, 106, 122)}});
  cairo_fill(cr);
  Scheibe(cr, 31.5, 27.5, 1, Rgb(90, 255, 120));
  Scheibe(cr, 34, 27.5, 1, Rgb(255, 80, 60));
  Flaeche(cr, 30.5, 30, 4.5, 1.3, Rgb(255, 200, 80));

  // Near leg.
  {
    const Pkt k = Knie(hueft, p.nah, l1, l2);
    Glied(cr, hueft, k, 7.6, Rgb(250, 250, 246), AnzugSchatten);
    Glied(cr, k, p.nah, 6.8, Rgb(250, 250, 246), AnzugSchatten);
    Scheibe(cr, k.x, k.y, 2.6, Orange);
    Stiefel(cr, p.nah, p.kippNah, Rgb(200, 202, 210), Rgb(96, 100, 116));
  }
  // Belt.
  RundRechteck(cr, 18.5, 37.5, 18.5, 4, 1.5);
  VerlaufLinear(cr, 0, 37.5, 0, 41.5, {{0, Rgb(255, 160, 70)}, {1, Rgb(190, 80, 20)}});
  cairo_fill(cr);

  // Helmet with neck ring and gold visor.
  RundRechteck(cr, 22, 18.5, 12, 4, 1.5);
  VerlaufLinear(cr, 0, 18.5, 0, 22.5, {{0, Rgb(200, 204, 214)}, {1, Rgb(110, 114, 130)}});
  cairo_fill(cr);
  Kreis(cr, 29, 11.5, 9.3);
  VerlaufRadial(cr, 25.5, 7.5, 1, 29, 11.5, 9.5,
                {{0, Rgb(255, 255, 255)}, {0.5, Anzug}, {1, Rgb(140, 146, 164)}});
  cairo_fill(cr);
  Ellipse(cr, 32.2, 11.8, 5.8, 5.6);
  VerlaufLinear(cr, 28, 7, 37, 17,
                {{0, Rgb(255, 236, 150)}, {0.35, Rgb(250, 180, 60)}, {0.8, Rgb(170, 86, 20)}, {1, Rgb(110, 50, 16)}});
  cairo_fill(cr);
  Ellipse(cr, 31, 9.3, 2.2, 1.3, Grad(-30));
  Quelle(cr, Rgb(255, 255, 240), 0.9);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 29, 11.5, 9.3, Grad(-160), Grad(-100));
  cairo_set_line_width(cr, 1.2);
  Quelle(cr, Orange);
  cairo_stroke(cr);
  // Antenna stub on the helmet's back.
  Linie(cr, 21.8, 8, 19.5, 3.5, 1.2, Rgb(150, 156, 170));
  Scheibe(cr, 19.5, 3.4, 1.1, Rgb(255, 80, 60));

  // Near arm holding the blaster forward at bolt height (30 px from the top).
  const Pkt schulter{27.5, 25}, ellbogen{31, 31.5}, hand{38.5, 30.5};
  Scheibe(cr, schulter.x, schulter.y, 3.6, Orange);
  Glied(cr, schulter, ellbogen, 5.8, Rgb(252, 252, 248), AnzugSchatten);
  Glied(cr, ellbogen, hand, 5.4, Rgb(252, 252, 248), AnzugSchatten);
  // Blaster: body, barrel and an energy cell.
  RundRechteck(cr, 36, 27, 10, 4.6, 1.2);
  VerlaufLinear(cr, 0, 27, 0, 31.6, {{0, Rgb(150, 156, 170)}, {1, Rgb(60, 64, 78)}});
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 45.5, 28, 6, 2.2);
  VerlaufLinear(cr, 0, 28, 0, 30.2, {{0, Rgb(190, 196, 208)}, {1, Rgb(80, 84, 98)}});
  cairo_fill(cr);
  Flaeche(cr, 51, 28.2, 1.2, 1.8, Rgb(120, 255, 255));
  Vieleck(cr, {{38, 31.5}, {41, 31.5}, {40, 35}, {38, 35}});  // grip
  Quelle(cr, Rgb(70, 72, 86));
  cairo_fill(cr);
  Kreis(cr, 38.5, 30.8, 2.6);  // glove
  Quelle(cr, Rgb(210, 212, 220));
  cairo_fill(cr);
  Flaeche(cr, 41, 28, 3.5, 1.3, Rgb(80, 230, 255));
}

const Pose Posen[5] = {
    // standing (also step 0): feet apart, flat on the ground
    {{30.5, 55.9}, {23.5, 55.9}, 0, 0, -0.15},
    // near leg forward, far leg pushing off
    {{35.5, 55.9}, {18.5, 54.2}, -0.05, 0.45, -0.5},
    // passing: near leg under the body, far knee lifted
    {{27, 55.9}, {29.5, 50.5}, 0, 0.25, 0.0},
    // far leg forward, near leg pushing off
    {{19, 54.2}, {35, 55.9}, 0.45, -0.05, 0.45},
    // flying: knees drawn up, feet trailing
    {{23.5, 55}, {19, 53}, 0.85, 0.95, 0.35},
};

}  // namespace

kunst::Bild ZeichneAstronaut() {
  kunst::Leinwand l(108, 300);
  for (int zeile = 0; zeile < 5; ++zeile)
    for (int spalte = 0; spalte < 2; ++spalte) {
      Zelle z(l.cr, 54 * spalte, 60 * zeile, 54, 60);
      if (spalte == 0) {  // facing left: mirrored about the cell's middle
        cairo_translate(l.cr, 55, 0);
        cairo_scale(l.cr, -1, 1);
      }
      Figur(l.cr, Posen[zeile]);
    }
  return l.AlsBild();
}

}  // namespace figuren
