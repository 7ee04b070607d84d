// The enemy's launch station: a bunker base, the launch cradle on top of it
// (two variants, for the rocket lying 20 px left or right of the centre,
// pointing at the truck), a left and a right plasma tower whose emitter orb
// sits where the plasma balls leave (3 px below the tower's top, in its
// middle), and the rocket in four images: white pointing right and left,
// red (just hit) pointing right and left. The rocket's nozzle lies on its
// centre line, where the exhaust joins it.
#include <algorithm>
#include <cmath>

#include "Figuren.h"

namespace figuren {
namespace {

const Farbe Panzer = Rgb(104, 92, 132);       // the enemy's violet armour
const Farbe PanzerDunkel = Rgb(46, 38, 66);
const Farbe PanzerHell = Rgb(176, 164, 206);
const Farbe Warnrot = Rgb(255, 60, 50);

void Warnlicht(cairo_t* cr, double x, double y, double r, Farbe f) {
  Scheibe(cr, x, y, r + 0.7, Rgb(40, 32, 50));
  Kreis(cr, x, y, r);
  VerlaufRadial(cr, x - r * 0.3, y - r * 0.3, 0, x, y, r, {{0, Rgb(255, 255, 230)}, {0.4, f}, {1, Mal(f, 0.55)}});
  cairo_fill(cr);
}

void Streifen(cairo_t* cr, double x, double y, double w, double h) {
  Merke m(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Quelle(cr, Rgb(236, 186, 40));
  cairo_paint(cr);
  for (double i = x - h; i < x + w + h; i += 5) Vieleck(cr, {{i, y + h}, {i + 2.5, y + h}, {i + 2.5 + h, y}, {i + h, y}});
  Quelle(cr, Rgb(44, 40, 52));
  cairo_fill(cr);
}

// Station base, 80 x 40: the bunker under the cradle.
void Sockel(cairo_t* cr) {
  Vieleck(cr, {{4, 0}, {76, 0}, {80, 36}, {80, 40}, {0, 40}, {0, 36}});
  VerlaufLinear(cr, 0, 0, 0, 40, {{0, PanzerHell}, {0.3, Panzer}, {1, PanzerDunkel}});
  cairo_fill(cr);
  // Armour plates with lit top edges.
  for (double x : {6.0, 26.0, 46.0, 66.0}) {
    const double w = x == 66 ? 9 : 17;
    RundRechteck(cr, x + (x == 6 ? 0.5 : 0), 8, w, 24, 1.5);
    VerlaufLinear(cr, 0, 8, 0, 32, {{0, Rgb(140, 128, 170)}, {1, Rgb(70, 60, 96)}});
    cairo_fill(cr);
    Linie(cr, x + 1, 8.5, x + w - 1, 8.5, 1, Rgb(200, 190, 230));
  }
  // A glowing blast door in the middle.
  RundRechteck(cr, 31, 13, 18, 19, 2);
  Quelle(cr, Rgb(36, 28, 50));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 33, 15.5 + i * 4.2, 14, 2.2);
    VerlaufLinear(cr, 33, 0, 47, 0, {{0, Rgb(190, 30, 40)}, {0.5, Rgb(255, 110, 80)}, {1, Rgb(190, 30, 40)}});
    cairo_fill(cr);
  }
  Streifen(cr, 4.5, 1, 71, 3.5);
  Warnlicht(cr, 10, 20, 2, Warnrot);
  Warnlicht(cr, 70, 20, 2, Warnrot);
  // Feet of the bunker.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 34, 80, 6);
  VerlaufLinear(cr, 0, 34, 0, 40, {{0, Rgb(90, 84, 100)}, {1, Rgb(50, 46, 60)}});
  cairo_fill(cr);
}

// Launch cradle, 80 x 40, for the rocket lying left of the centre and
// pointing left (the other variant is its mirror). The rocket's two rail
// shoes rest in the clamps at x 9..13 and 31..35.
void Wiege(cairo_t* cr) {
  // Truss between the deck and the clamps.
  for (double c : {11.0, 33.0}) {
    Vieleck(cr, {{c - 2.6, 2}, {c + 2.6, 2}, {c + 4, 28}, {c - 4, 28}});
    VerlaufLinear(cr, c - 4, 0, c + 4, 0, {{0, Rgb(80, 72, 100)}, {0.4, Rgb(170, 160, 196)}, {1, Rgb(60, 52, 80)}});
    cairo_fill(cr);
    // Hydraulic piston.
    Flaeche(cr, c - 1, 6, 2, 18, Rgb(230, 232, 240));
    // Clamp fork gripping the shoe.
    Vieleck(cr, {{c - 5, 0}, {c - 3, 0}, {c - 2.5, 3}, {c + 2.5, 3}, {c + 3, 0}, {c + 5, 0}, {c + 4.5, 5.5}, {c - 4.5, 5.5}});
    VerlaufLinear(cr, 0, 0, 0, 5.5, {{0, Rgb(255, 200, 80)}, {1, Rgb(200, 110, 20)}});
    cairo_fill(cr);
  }
  Linie(cr, 11, 26, 33, 8, 1.6, Rgb(110, 100, 140));
  Linie(cr, 11, 8, 33, 26, 1.6, Rgb(110, 100, 140));
  Linie(cr, 33, 26, 55, 12, 1.6, Rgb(110, 100, 140));
  // Service tower behind the rocket's tail, with lit windows.
  RundRechteck(cr, 58, 4, 18, 26, 2);
  VerlaufLinear(cr, 58, 0, 76, 0, {{0, PanzerHell}, {0.4, Panzer}, {1, PanzerDunkel}});
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 61, 8 + i * 6, 12, 3);
    VerlaufLinear(cr, 61, 0, 73, 0, {{0, Rgb(255, 220, 120)}, {1, Rgb(220, 120, 40)}});
    cairo_fill(cr);
  }
  Warnlicht(cr, 67, 3, 2.2, Warnrot);
  // Deck: the cradle's beam over the base.
  Vieleck(cr, {{2, 28}, {78, 28}, {76, 40}, {4, 40}});
  VerlaufLinear(cr, 0, 28, 0, 40, {{0, PanzerHell}, {0.35, Panzer}, {1, PanzerDunkel}});
  cairo_fill(cr);
  Streifen(cr, 3, 28.5, 74, 2.5);
  for (double x = 8; x < 76; x += 10) {
    Scheibe(cr, x, 35, 1.2, Rgb(60, 50, 80));
  }
  Warnlicht(cr, 4.5, 34, 1.8, Rgb(255, 200, 60));
  Warnlicht(cr, 75.5, 34, 1.8, Rgb(255, 200, 60));
}

// Plasma tower, 40 x 64; the emitter orb is centred at (20, 3.5). The
// cable conduit runs down the side toward the station (+x for the left
// tower; the right tower is drawn mirrored).
void Turm(cairo_t* cr) {
  // Foundation block.
  Vieleck(cr, {{3, 64}, {37, 64}, {35, 53}, {5, 53}});
  VerlaufLinear(cr, 0, 53, 0, 64, {{0, PanzerHell}, {0.4, Panzer}, {1, PanzerDunkel}});
  cairo_fill(cr);
  Streifen(cr, 6, 54, 28, 2.5);
  // Lattice mast, tapering.
  Vieleck(cr, {{10, 53}, {30, 53}, {24, 14}, {16, 14}});
  VerlaufLinear(cr, 10, 0, 30, 0, {{0, Rgb(70, 62, 92)}, {0.35, Rgb(150, 140, 180)}, {1, Rgb(54, 46, 74)}});
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double y0 = 53 - i * 7.8, y1 = y0 - 7.8;
    const double a0 = 10 + (53 - y0) * 6 / 39, a1 = 10 + (53 - y1) * 6 / 39;
    Linie(cr, a0 + 1, y0 - 0.5, 40 - a1 - 1, y1 + 0.5, 1.1, Rgb(40, 34, 58));
    Linie(cr, 40 - a0 - 1, y0 - 0.5, a1 + 1, y1 + 0.5, 1.1, Rgb(40, 34, 58));
    Linie(cr, a1, y1, 40 - a1, y1, 1.1, Rgb(190, 180, 220));
  }
  // Cable conduit toward the station.
  for (auto [breite, farbe] : {std::pair{2.2, Rgb(60, 52, 80)}, std::pair{0.8, Rgb(200, 120, 255)}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24.5, 18);
    cairo_curve_to(cr, 30, 26, 33, 40, 34, 53);
    cairo_set_line_width(cr, breite);
    Quelle(cr, farbe);
    cairo_stroke(cr);
  }
  // Collar and three prongs round the orb.
  RundRechteck(cr, 12, 11, 16, 4.5, 1.5);
  VerlaufLinear(cr, 0, 11, 0, 15.5, {{0, Rgb(220, 214, 240)}, {1, Rgb(90, 80, 120)}});
  cairo_fill(cr);
  Vieleck(cr, {{14, 12}, {16.5, 12}, {13.5, 3}, {12, 3.5}});
  Vieleck(cr, {{26, 12}, {23.5, 12}, {26.5, 3}, {28, 3.5}});
  Quelle(cr, Rgb(150, 140, 180));
  cairo_fill(cr);
  Flaeche(cr, 18.5, 8, 3, 4, Rgb(120, 110, 150));
  // Emitter orb.
  Kreis(cr, 20, 3.5, 4.3);
  VerlaufRadial(cr, 19, 2.5, 0.3, 20, 3.5, 4.3,
                {{0, Rgb(255, 255, 255)}, {0.3, Rgb(255, 170, 255)}, {0.75, Rgb(200, 60, 230)}, {1, Rgb(110, 30, 160)}});
  cairo_fill(cr);
  Warnlicht(cr, 8, 58.5, 1.6, Warnrot);
}

// The rocket pointing right, 90 x 32, centre line at y 16. The two rail
// shoes under its body lie 15..11 px behind and 7..11 px ahead of its
// middle.
void Rakete(cairo_t* cr) {
  const double cy = 16, r = 6.6;
  auto Koerper = [&](Farbe hell, Farbe mitte, Farbe dunkel) {
    VerlaufLinear(cr, 0, cy - r, 0, cy + r, {{0, hell}, {0.3, mitte}, {1, dunkel}});
  };
  // Rail shoes and the belly strake.
  for (double x : {30.0, 52.0}) {
    Vieleck(cr, {{x, 21}, {x + 4, 21}, {x + 3.5, 29}, {x + 0.5, 29}});
    Quelle(cr, Rgb(110, 112, 124));
    cairo_fill(cr);
  }
  // Fins: upper and lower, swept back, and the one seen edge-on.
  Vieleck(cr, {{5, cy - r + 0.5}, {27, cy - r + 0.5}, {14, 1.2}, {4, 1.2}});
  Vieleck(cr, {{5, cy + r - 0.5}, {27, cy + r - 0.5}, {14, 30.8}, {4, 30.8}});
  VerlaufLinear(cr, 0, 1, 0, 31, {{0, Rgb(200, 60, 60)}, {0.5, Rgb(140, 30, 40)}, {1, Rgb(90, 20, 30)}});
  cairo_fill(cr);
  // Nozzle bell at the tail, its mouth on the centre line.
  Vieleck(cr, {{10, cy - 3.6}, {10, cy + 3.6}, {0.3, cy + 5.6}, {0.3, cy - 5.6}});
  VerlaufLinear(cr, 0, cy - 6, 0, cy + 6, {{0, Rgb(170, 172, 184)}, {0.4, Rgb(110, 112, 124)}, {1, Rgb(50, 52, 62)}});
  cairo_fill(cr);
  Flaeche(cr, 0.3, cy - 4.2, 1.4, 8.4, Rgb(255, 150, 60));
  // Body.
  cairo_new_path(cr);
  cairo_rectangle(cr, 8, cy - r, 58, 2 * r);
  Koerper(Rgb(255, 255, 255), Rgb(232, 232, 228), Rgb(130, 132, 146));
  cairo_fill(cr);
  // Nose cone.
  cairo_new_path(cr);
  cairo_move_to(cr, 65.5, cy - r);
  cairo_curve_to(cr, 78, cy - r, 86, cy - 3, 89.7, cy);
  cairo_curve_to(cr, 86, cy + 3, 78, cy + r, 65.5, cy + r);
  cairo_close_path(cr);
  VerlaufLinear(cr, 0, cy - r, 0, cy + r, {{0, Rgb(230, 90, 80)}, {0.35, Rgb(200, 40, 40)}, {1, Rgb(100, 16, 24)}});
  cairo_fill(cr);
  // Bands, ports and the enemy's mark.
  for (double x : {20.0, 46.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, cy - r, 2.2, 2 * r);
    Koerper(Rgb(200, 190, 230), Rgb(150, 138, 190), Rgb(70, 60, 100));
    cairo_fill(cr);
  }
  for (double x : {52.0, 57.0, 62.0}) {
    Scheibe(cr, x, cy - 1.5, 1.2, Rgb(60, 70, 110));
  }
  Vieleck(cr, {{29, cy - 3.5}, {36, cy}, {29, cy + 3.5}, {31.5, cy}});
  Quelle(cr, Rgb(150, 40, 200));
  cairo_fill(cr);
  Linie(cr, 8, cy - r + 1.2, 65, cy - r + 1.2, 1, Rgb(255, 255, 255), 0.8);
}

}  // namespace

kunst::Bild ZeichneStation() {
  kunst::Leinwand l(130, 249);
  cairo_t* cr = l.cr;
  InZelle(cr, 0, 0, 80, 40, [&] { Wiege(cr); });
  InZelle(cr, 0, 80, 80, 40, [&] { Sockel(cr); });
  InZelle(cr, 90, 0, 40, 64, [&] { Turm(cr); });
  InZelle(cr, 0, 120, 90, 32, [&] { Rakete(cr); });
  Koernung(l, 0, 0, 130, 120, 0.03, 5);
  kunst::Bild b = l.AlsBild();
  Kopiere(b, 0, 40, b, 0, 0, 80, 40);  // cradle for the rocket on the right: mirrored
  Spiegeln(b, 0, 40, 80, 40);
  Kopiere(b, 90, 64, b, 90, 0, 40, 64);  // right tower: mirrored, its cable toward the station
  Spiegeln(b, 90, 64, 40, 64);
  Kopiere(b, 0, 152, b, 0, 120, 90, 32);  // white, pointing left
  Spiegeln(b, 0, 152, 90, 32);
  Kopiere(b, 0, 184, b, 0, 120, 90, 64);  // red, both ways
  // Red-hot just after a hit.
  Umfaerben(b, 0, 184, 90, 64, [](double h) {
    return Rgb(int(std::min(255.0, 90 + 190 * h)), int(std::min(255.0, 20 + 170 * h * h)), int(std::min(255.0, 16 + 120 * h * h * h)));
  });
  return b;
}

}  // namespace figuren
