// The lunar truck: body, two spoked wheels in 12 rotation frames, and the
// roof cannon in 11 elevations. Drawn facing right; the left-facing images
// are mirrored, which mirrors every offset the scene uses as well.
#include <cmath>

#include "Figuren.h"

namespace figuren {
namespace {

const Farbe Lack = Rgb(226, 228, 218);     // hull paint
const Farbe LackDunkel = Rgb(128, 132, 138);
const Farbe Orange = Rgb(240, 128, 34);
const Farbe Stahl = Rgb(92, 98, 110);
const Farbe StahlDunkel = Rgb(46, 50, 60);
const Farbe Glas = Rgb(34, 74, 140);
const Farbe GlasHell = Rgb(140, 210, 250);

// The body facing right, in a 150 x 58 cell at the canvas origin.
void Aufbau(cairo_t* cr) {
  // Hull: one silhouette from the rear deck over the turret seat and the cab
  // down to the nose, the chassis and the belly between the wheels.
  auto Huelle = [&] {
    Vieleck(cr, {{2, 4},     {6, 2.6},  {64, 2.6},  {66, 1},    {96, 1},    {122, 1},
                 {128, 4},   {141, 13}, {147, 17},  {148.5, 21}, {148.5, 28}, {146, 32},
                 {138, 33},  {100, 33}, {97, 42.5}, {50, 42.5}, {47, 33},   {3, 33},
                 {1.2, 30},  {1.2, 6}});
  };
  Huelle();
  VerlaufLinear(cr, 0, 1, 0, 43,
                {{0, Rgb(246, 246, 238)}, {0.25, Lack}, {0.6, Rgb(178, 180, 176)}, {1, LackDunkel}});
  cairo_fill(cr);

  // Deck of the rear bed: a lighter top face and a dark lip.
  Vieleck(cr, {{6, 2.6}, {64, 2.6}, {64, 5.5}, {3, 5.5}, {2, 4}});
  VerlaufLinear(cr, 0, 2.6, 0, 5.5, {{0, Rgb(250, 250, 244)}, {1, Rgb(196, 198, 194)}});
  cairo_fill(cr);
  Linie(cr, 3, 6, 64, 6, 1, Rgb(120, 124, 130));
  // Deck tie-down rails and the bomb cradle chocks.
  for (double x : {10.5, 20.5, 30.5, 40.5, 50.5, 60.5}) Linie(cr, x, 6.5, x, 10, 1, Rgb(150, 154, 160));

  // Turret seat on the roof: a dark ring the cannon's flange sits on.
  RundRechteck(cr, 60, 0.2, 34, 5, 1.5);
  VerlaufLinear(cr, 0, 0, 0, 5, {{0, Rgb(120, 126, 138)}, {1, StahlDunkel}});
  cairo_fill(cr);
  for (double x = 63; x < 92; x += 4) Linie(cr, x + 0.5, 1.2, x + 0.5, 4.4, 1, Rgb(150, 156, 168));

  // Orange stripe along the flank, interrupted by the wheel arches below.
  Vieleck(cr, {{3, 12}, {140, 12}, {144, 15.5}, {3, 15.5}});
  VerlaufLinear(cr, 0, 12, 0, 15.5, {{0, Rgb(255, 170, 80)}, {1, Rgb(200, 90, 20)}});
  cairo_fill(cr);
  Linie(cr, 3, 17, 143, 17, 1, Rgb(150, 152, 150));

  // Cab: side window and windscreen.
  Vieleck(cr, {{101, 3.5}, {121, 3.5}, {134.5, 11.5}, {101, 11.5}});
  VerlaufLinear(cr, 101, 3.5, 126, 12, {{0, GlasHell}, {0.35, Rgb(70, 130, 200)}, {1, Glas}});
  cairo_fill(cr);
  Linie(cr, 112, 4, 107, 11, 1.6, Rgb(200, 240, 255), 0.7);
  Vieleck(cr, {{124, 2.5}, {128.5, 4.3}, {141, 12.6}, {137.5, 12.6}});
  VerlaufLinear(cr, 124, 2, 141, 13, {{0, GlasHell}, {1, Rgb(60, 110, 190)}});
  cairo_fill(cr);
  Linie(cr, 99.5, 3, 99.5, 26, 1, Rgb(150, 152, 152));   // door seam
  Linie(cr, 96, 20, 99, 20, 1.2, StahlDunkel);          // door handle

  // Nose: bumper and headlamp.
  Vieleck(cr, {{141, 24}, {148.5, 24}, {148.5, 28}, {146, 32}, {138, 33}, {138, 27}});
  VerlaufLinear(cr, 0, 24, 0, 33, {{0, Stahl}, {1, StahlDunkel}});
  cairo_fill(cr);
  Ellipse(cr, 145, 20, 2.6, 2.2);
  VerlaufRadial(cr, 145.5, 19.5, 0, 145, 20, 2.8,
                {{0, Rgb(255, 255, 235)}, {0.6, Rgb(255, 236, 150)}, {1, Rgb(210, 170, 70)}});
  cairo_fill(cr);

  // Rear: tail lamp and tow hitch.
  RundRechteck(cr, 1.2, 7, 3, 4.5, 1);
  VerlaufLinear(cr, 0, 7, 0, 11.5, {{0, Rgb(255, 120, 100)}, {1, Rgb(190, 20, 20)}});
  cairo_fill(cr);
  RundRechteck(cr, 1.2, 22, 4, 4, 1);
  Quelle(cr, StahlDunkel);
  cairo_fill(cr);

  // Belly between the wheels: dark chassis with vents and the suspension.
  Vieleck(cr, {{47, 26}, {100, 26}, {97, 42.5}, {50, 42.5}});
  VerlaufLinear(cr, 0, 26, 0, 42.5, {{0, Rgb(110, 114, 122)}, {1, Rgb(58, 62, 72)}});
  cairo_fill(cr);
  for (double x = 58; x < 90; x += 4) {
    RundRechteck(cr, x, 29, 2.2, 7, 1);
    Quelle(cr, Rgb(30, 34, 44));
    cairo_fill(cr);
  }
  Linie(cr, 50, 38.5, 97, 38.5, 1, Rgb(140, 146, 156));
  // Small side panel details: rivets along the flank and a hatch.
  for (double x = 8; x < 140; x += 8) {
    if ((x > 46 && x < 52) || (x > 94 && x < 100)) continue;
    Scheibe(cr, x, 20.5, 0.9, Rgb(160, 162, 164));
  }
  RundRechteck(cr, 68, 8, 22, 10, 1.5);
  cairo_set_line_width(cr, 1);
  Quelle(cr, Rgb(150, 152, 154));
  cairo_stroke(cr);
  Linie(cr, 72, 13, 86, 13, 1, Rgb(170, 174, 176));

  // Wheel arches: cut a gap round each wheel, then a fender lip above it.
  struct Bogen { double x, y, r; };
  for (Bogen b : {Bogen{Rad1X, Rad1Y, Rad1R}, Bogen{Rad2X, Rad2Y, Rad2R}}) {
    {
      Merke m(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      Kreis(cr, b.x, b.y, b.r + 2.6);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, b.x, b.y, b.r + 4.2, Grad(180 + 8), Grad(360 - 8));
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    VerlaufLinear(cr, 0, b.y - b.r - 6, 0, b.y, {{0, Rgb(255, 160, 70)}, {0.5, Orange}, {1, Rgb(150, 60, 10)}});
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_arc(cr, b.x, b.y, b.r + 2.9, Grad(180 + 12), Grad(360 - 12));
    cairo_set_line_width(cr, 0.9);
    Quelle(cr, Rgb(70, 40, 20));
    cairo_stroke(cr);
  }
}

// One wheel of radius r centred in its 2r x 2r cell, turned by winkel
// (clockwise, radians). The light stays where it is while the wheel turns.
void Rad(kunst::Leinwand& l, double ox, double oy, double r, double winkel) {
  cairo_t* cr = l.cr;
  Merke m(cr);
  cairo_translate(cr, ox + r, oy + r);
  const double R = r - 0.2;
  // Tyre: dark ribbed rubber.
  Kreis(cr, 0, 0, R);
  VerlaufRadial(cr, -r * 0.3, -r * 0.35, 0, 0, 0, R,
                {{0, Rgb(96, 92, 88)}, {0.75, Rgb(70, 66, 64)}, {1, Rgb(40, 38, 38)}});
  cairo_fill(cr);
  // Treads: six raised cleats round the rim, turning with the wheel.
  for (int i = 0; i < 6; ++i) {
    Merke t(cr);
    cairo_rotate(cr, winkel + i * Pi / 3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R - 1.6, Grad(-9), Grad(9));
    cairo_set_line_width(cr, 3.2);
    Quelle(cr, Rgb(128, 122, 114));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R - 1.6, Grad(21), Grad(39));
    cairo_set_line_width(cr, 2.0);
    Quelle(cr, Rgb(34, 32, 34));
    cairo_stroke(cr);
  }
  // Rim and dark disc.
  const double felge = r * 0.74;
  Kreis(cr, 0, 0, felge);
  VerlaufLinear(cr, -felge, -felge, felge, felge,
                {{0, Rgb(236, 238, 242)}, {0.5, Rgb(176, 180, 188)}, {1, Rgb(104, 108, 118)}});
  cairo_fill(cr);
  Scheibe(cr, 0, 0, felge - 1.8, Rgb(44, 48, 60));
  // Six spokes, each a tapered bar with a lit edge.
  for (int i = 0; i < 6; ++i) {
    Merke s(cr);
    cairo_rotate(cr, winkel + i * Pi / 3 + Pi / 6);
    const double b0 = r * 0.13, b1 = r * 0.07, aussen = felge - 1.2;
    Vieleck(cr, {{r * 0.15, -b0}, {aussen, -b1}, {aussen, b1}, {r * 0.15, b0}});
    VerlaufLinear(cr, 0, -b0, 0, b0, {{0, Rgb(230, 232, 236)}, {0.5, Rgb(170, 174, 182)}, {1, Rgb(96, 100, 110)}});
    cairo_fill(cr);
  }
  // Hub with six bolts and an orange cap.
  Kreis(cr, 0, 0, r * 0.27);
  VerlaufRadial(cr, -r * 0.08, -r * 0.1, 0, 0, 0, r * 0.27,
                {{0, Rgb(240, 240, 244)}, {0.7, Rgb(160, 164, 172)}, {1, Rgb(90, 94, 104)}});
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = winkel + i * Pi / 3;
    Scheibe(cr, std::cos(a) * r * 0.19, std::sin(a) * r * 0.19, r * 0.035 + 0.45, Rgb(60, 64, 74));
  }
  Kreis(cr, 0, 0, r * 0.1);
  VerlaufRadial(cr, -1, -1, 0, 0, 0, r * 0.1, {{0, Rgb(255, 200, 120)}, {1, Rgb(210, 100, 20)}});
  cairo_fill(cr);
  // Fixed light: bright upper left, shade lower right, over the whole wheel.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  Kreis(cr, 0, 0, R);
  VerlaufLinear(cr, -r, -r, r, r, {{0, {1, 1, 1}, 0.18}, {0.5, {1, 1, 1}, 0}, {1, {0, 0, 0.05}, 0.35}});
  cairo_fill(cr);
}

// The cannon at elevation step k, facing right, in a 64 x 48 cell.
void Kanone(cairo_t* cr, int k) {
  const double px = DrehpunktX(k), py = DrehpunktY;
  const double a = Grad(5.0 * k);
  // Turret housing: flange on the roof seat, armoured dome round the pivot.
  Vieleck(cr, {{5, 48}, {39, 48}, {37, 43}, {7, 43}});
  VerlaufLinear(cr, 0, 43, 0, 48, {{0, Rgb(120, 126, 138)}, {1, StahlDunkel}});
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 21, 43.5, 14, Pi, 2 * Pi);
  cairo_close_path(cr);
  VerlaufRadial(cr, 16, 34, 1, 21, 43.5, 15,
                {{0, Rgb(250, 250, 244)}, {0.45, Lack}, {0.85, Rgb(150, 152, 150)}, {1, Rgb(110, 112, 116)}});
  cairo_fill(cr);
  // Orange band and a sensor lamp on the dome.
  cairo_new_path(cr);
  cairo_arc(cr, 21, 43.5, 11.5, Grad(200), Grad(340));
  cairo_set_line_width(cr, 1.4);
  Quelle(cr, Orange);
  cairo_stroke(cr);
  Kreis(cr, 10.5, 39, 1.6);
  VerlaufRadial(cr, 10, 38.5, 0, 10.5, 39, 1.8, {{0, Rgb(200, 255, 255)}, {1, Rgb(30, 160, 210)}});
  cairo_fill(cr);

  // Barrel, drawn along its own axis from the pivot.
  {
    Merke m(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -a);
    auto Rohr = [&](double x0, double x1, double halb, Farbe hell, Farbe dunkel) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x0, -halb, x1 - x0, 2 * halb);
      VerlaufLinear(cr, 0, -halb, 0, halb, {{0, hell}, {0.45, Mische(hell, dunkel, 0.4)}, {1, dunkel}});
      cairo_fill(cr);
    };
    Rohr(0, 16, 3.6, Rgb(200, 204, 212), Rgb(64, 68, 80));             // recoil jacket
    Rohr(15, LaufLaenge - 5, 2.2, Rgb(210, 214, 222), Rgb(70, 74, 86));  // barrel
    for (double x = 18; x < LaufLaenge - 7; x += 4)                   // cooling rings
      Rohr(x, x + 1.5, 2.8, Rgb(170, 174, 184), Rgb(50, 54, 66));
    Rohr(LaufLaenge - 6, LaufLaenge, 3.2, Rgb(190, 194, 204), Rgb(56, 60, 72));  // muzzle brake
    // Vent slots of the brake and the glowing bore at the tip.
    Flaeche(cr, LaufLaenge - 4.5, -0.7, 2.5, 1.4, Rgb(40, 44, 56));
    Flaeche(cr, LaufLaenge - 1.2, -1.6, 1.2, 3.2, Rgb(255, 190, 90));
  }
  // Mantlet: the trunnion disc over the barrel's root.
  Kreis(cr, px, py, 5.5);
  VerlaufRadial(cr, px - 1.5, py - 2, 0.5, px, py, 5.5,
                {{0, Rgb(236, 238, 242)}, {0.6, Rgb(150, 154, 164)}, {1, Rgb(80, 84, 96)}});
  cairo_fill(cr);
  Scheibe(cr, px, py, 1.6, StahlDunkel);
}

}  // namespace

Truck ZeichneTruck() {
  Truck t;
  {
    kunst::Leinwand l(300, 58);
    {
      Zelle z(l.cr, 150, 0, 150, 58);
      Aufbau(l.cr);
    }
    Koernung(l, 150, 0, 150, 58, 0.025, 11);
    t.aufbau = l.AlsBild();
    Kopiere(t.aufbau, 0, 0, t.aufbau, 150, 0, 150, 58);
    Spiegeln(t.aufbau, 0, 0, 150, 58);
  }
  // Wheels: frame k turned 20 degrees further clockwise than frame k - 1;
  // with six-fold spokes and treads the 12 frames close the loop, and 20
  // degrees is what the wheels roll in one frame's 8 (7) px of travel.
  {
    kunst::Leinwand l(44, 528);
    for (int k = 0; k < 12; ++k) {
      Zelle z(l.cr, 0, 44 * k, 44, 44);
      Rad(l, 0, 0, Rad1R, Grad(20.0 * k));
    }
    t.rad1 = l.AlsBild();
  }
  {
    kunst::Leinwand l(38, 456);
    for (int k = 0; k < 12; ++k) {
      Zelle z(l.cr, 0, 38 * k, 38, 38);
      Rad(l, 0, 0, Rad2R, Grad(20.0 * k));
    }
    t.rad2 = l.AlsBild();
  }
  {
    kunst::Leinwand l(128, 528);
    for (int k = 0; k <= 10; ++k) {
      Zelle z(l.cr, 64, 48 * k, 64, 48);
      Kanone(l.cr, k);
    }
    t.kanone = l.AlsBild();
    for (int k = 0; k <= 10; ++k) {
      Kopiere(t.kanone, 0, 48 * k, t.kanone, 64, 48 * k, 64, 48);
      Spiegeln(t.kanone, 0, 48 * k, 64, 48);
    }
  }
  return t;
}

}  // namespace figuren
