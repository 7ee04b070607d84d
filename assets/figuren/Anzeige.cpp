// The status display's pieces, in the interface's light green: the ring
// gauge (73 x 73) with 24 dark lamp sockets and two dim arrows, the 24 lit
// segments (18 x 18 each, drawn so that at the gauge's lamp offsets they
// cover their sockets exactly), the two lit arrows, the score's digits,
// the level label, the two blinking label strips of each gauge, and the
// life icons lit and dark.
#include <algorithm>
#include <cmath>
#include <string>

#include "Figuren.h"

namespace figuren {

const int RingX[27] = {0, 31, 37, 41, 46, 48, 50, 50, 48, 45, 41, 37, 32, 25, 18,
                       14, 9, 7, 5, 5, 6, 9, 14, 18, 23, 23, 38};
const int RingY[27] = {0, 5, 7, 10, 14, 18, 23, 30, 37, 42, 45, 48, 49, 49, 48,
                       46, 42, 37, 32, 24, 19, 14, 9, 7, 5, 25, 25};

namespace {

const Farbe Hellgruen = Rgb(178, 255, 150);
const Farbe Gruen = Rgb(70, 210, 80);
const Farbe Tafel = Rgb(16, 36, 24);

// The ring through the lamps: fitted to the 24 lamp centres (the middle of
// each 18 x 18 piece at its offset), so every segment lies on it.
struct Ring {
  double cx, cy, r;
  double winkel[25];           // angle of lamp i
  double von[25], bis[25];     // the segment of lamp i, between its neighbours
};

Ring BerechneRing() {
  Ring g{};
  double sx = 0, sy = 0;
  for (int i = 1; i <= 24; ++i) {
    sx += RingX[i] + 9;
    sy += RingY[i] + 9;
  }
  double cx = sx / 24, cy = sy / 24;
  // Refine the centre so the lamps' distances vary least (a few Gauss-Newton steps).
  for (int it = 0; it < 50; ++it) {
    double m = 0;
    for (int i = 1; i <= 24; ++i) m += std::hypot(RingX[i] + 9 - cx, RingY[i] + 9 - cy);
    m /= 24;
    double gx = 0, gy = 0;
    for (int i = 1; i <= 24; ++i) {
      const double dx = RingX[i] + 9 - cx, dy = RingY[i] + 9 - cy, d = std::hypot(dx, dy);
      gx += (d - m) * dx / d;
      gy += (d - m) * dy / d;
    }
    cx += gx / 24;
    cy += gy / 24;
    g.r = m;
  }
  g.cx = cx;
  g.cy = cy;
  for (int i = 1; i <= 24; ++i) g.winkel[i] = std::atan2(RingY[i] + 9 - cy, RingX[i] + 9 - cx);
  auto Mitte = [](double a, double b) {  // angle halfway from a forward to b
    double d = b - a;
    while (d < 0) d += 2 * Pi;
    while (d >= 2 * Pi) d -= 2 * Pi;
    return a + d / 2;
  };
  for (int i = 1; i <= 24; ++i) {
    const int vor = i == 1 ? 24 : i - 1, nach = i == 24 ? 1 : i + 1;
    g.von[i] = Mitte(g.winkel[vor], g.winkel[i]);
    g.bis[i] = Mitte(g.winkel[i], g.winkel[nach]);
    if (g.bis[i] < g.von[i]) g.bis[i] += 2 * Pi;
  }
  return g;
}

constexpr double Breite = 7.0;  // radial width of a segment
constexpr double Luecke = 1.1;  // px of gap at each end

void Segment(cairo_t* cr, const Ring& g, int i, double cx, double cy) {
  const double r0 = g.r - Breite / 2, r1 = g.r + Breite / 2;
  const double a0 = g.von[i] + Luecke / g.r, a1 = g.bis[i] - Luecke / g.r;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r1, a0, a1);
  cairo_arc_negative(cr, cx, cy, r0, a1, a0);
  cairo_close_path(cr);
}

void Zeiger(cairo_t* cr, double x, double y, bool links, Farbe hell, Farbe dunkel) {
  // A chevron arrow, 12 x 25.
  if (links)
    Vieleck(cr, {{x + 0.6, y + 12.5}, {x + 11.4, y + 1}, {x + 11.4, y + 7.5}, {x + 6.5, y + 12.5}, {x + 11.4, y + 17.5}, {x + 11.4, y + 24}});
  else
    Vieleck(cr, {{x + 11.4, y + 12.5}, {x + 0.6, y + 1}, {x + 0.6, y + 7.5}, {x + 5.5, y + 12.5}, {x + 0.6, y + 17.5}, {x + 0.6, y + 24}});
  VerlaufLinear(cr, x, y, x + 12, y + 25, {{0, hell}, {1, dunkel}});
  cairo_fill(cr);
}

void Messuhr(cairo_t* cr, const Ring& g) {
  const double cx = g.cx, cy = g.cy;
  // Bezel.
  Kreis(cr, cx, cy, 36.1);
  VerlaufLinear(cr, 0, 0, 73, 73, {{0, Rgb(200, 220, 200)}, {0.35, Rgb(110, 130, 116)}, {1, Rgb(40, 54, 46)}});
  cairo_fill(cr);
  Kreis(cr, cx, cy, 33.2);
  VerlaufLinear(cr, 0, 0, 73, 73, {{0, Rgb(34, 50, 40)}, {1, Rgb(120, 150, 126)}});
  cairo_fill(cr);
  // Lamp channel and the 24 dark sockets.
  Scheibe(cr, cx, cy, 31.6, Rgb(12, 28, 18));
  for (int i = 1; i <= 24; ++i) {
    Segment(cr, g, i, cx, cy);
    VerlaufRadial(cr, cx, cy, g.r - Breite / 2, cx, cy, g.r + Breite / 2,
                  {{0, Rgb(30, 66, 40)}, {0.5, Rgb(36, 80, 46)}, {1, Rgb(24, 52, 32)}});
    cairo_fill(cr);
  }
  // Tick marks outside the ring, every 90 degrees a longer one.
  for (int i = 0; i < 24; ++i) {
    const double a = -Pi / 2 + i * Pi / 12, l = i % 6 == 0 ? 3.2 : 1.6;
    Linie(cr, cx + std::cos(a) * 27.6, cy + std::sin(a) * 27.6, cx + std::cos(a) * (27.6 + l),
          cy + std::sin(a) * (27.6 + l), 1, Rgb(110, 190, 120));
  }
  // Dial face.
  Kreis(cr, cx, cy, g.r - Breite / 2 - 1.2);
  VerlaufRadial(cr, cx - 5, cy - 6, 1, cx, cy, 18, {{0, Rgb(36, 70, 48)}, {1, Tafel}});
  cairo_fill(cr);
  Linie(cr, cx - 15, cy + 0.5, cx + 15, cy + 0.5, 1, Rgb(30, 64, 42));
  Linie(cr, cx, cy - 15, cx, cy - 13, 1, Rgb(60, 120, 74));
  Linie(cr, cx, cy + 13, cx, cy + 15, 1, Rgb(60, 120, 74));
  // The arrows' dark places.
  Zeiger(cr, RingX[25], RingY[25], true, Rgb(36, 76, 46), Rgb(26, 56, 34));
  Zeiger(cr, RingX[26], RingY[26], false, Rgb(36, 76, 46), Rgb(26, 56, 34));
  // Screws in the bezel.
  for (int i = 0; i < 4; ++i) {
    const double a = Pi / 4 + i * Pi / 2;
    const double x = cx + std::cos(a) * 34.6, y = cy + std::sin(a) * 34.6;
    Scheibe(cr, x, y, 1.3, Rgb(60, 74, 64));
    Linie(cr, x - 0.8, y - 0.8, x + 0.8, y + 0.8, 0.6, Rgb(200, 220, 204));
  }
}

// A digit of the score and the level, pixel exact in its 12 x 12 cell:
// every digit 8 columns wide and all 12 rows high, centred, with strokes
// two pixels wide; the zero carries a dot so it never reads as a box.
void Ziffer(kunst::Bild& b, int ox, int oy, int d) {
  // The ten digits side by side, 8 columns each and one blank between.
  static const char form[] = R"(
.######. ...##... .######. .######. .....### ######## .######. ######## .######. .######.
######## ..###... ######## ######## ....#### ######## ######## ######## ######## ########
##....## .####... ##....## ##....## ...##.## ##...... ##....## ......## ##....## ##....##
##....## ##.##... ......## ......## ..##..## ##...... ##...... .....##. ##....## ##....##
##.##.## ...##... .....### ......## .##...## #######. ##...... ....##.. ##....## ##....##
##.##.## ...##... ...####. ..#####. ##....## ######## #######. ...##... .######. ########
##.##.## ...##... ..####.. ..#####. ######## ......## ######## ...##... ######## .#######
##.##.## ...##... .###.... ......## ######## ......## ##....## ..##.... ##....## ......##
##....## ...##... ###..... ......## ......## ......## ##....## ..##.... ##....## ......##
##....## ...##... ##...... ##....## ......## ##....## ##....## ..##.... ##....## ##....##
######## ######## ######## ######## ......## ######## ######## ..##.... ######## ########
.######. ######## ######## .######. ......## .######. .######. ..##.... .######. .######.
)";
  auto tinte = [&](int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 12 && form[1 + 90 * y + 9 * d + x] == '#'; };
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 8; ++x) {
      if (!tinte(x, y)) continue;
      // Bright at the top of the digit, greener toward its foot; the
      // strokes' lower and left edges a shade darker.
      Farbe f = Mische(Rgb(240, 255, 226), Rgb(110, 236, 100), y / 11.0);
      if (!tinte(x, y + 1) || !tinte(x - 1, y)) f = Mal(f, 0.82);
      Setze(b, ox + 2 + x, oy + y, f);
    }
}

// 3 x 5 pixel letters for the label strips.
const char* Buchstabe(char c) {
  switch (c) {
    case 'T': return "111010010010010";
    case 'R': return "110101110101101";
    case 'E': return "111100110100111";
    case 'I': return "111010010010111";
    case 'B': return "110101110101110";
    case 'S': return "011100010001110";
    case 'O': return "010101101101010";
    case 'F': return "111100110100100";
    case 'C': return "011100100100011";
    case 'U': return "101101101101111";
    case 'N': return "101111111101101";
    case 'D': return "110101101101110";
    case 'W': return "101101111111101";
    case 'L': return "100100100100111";
    default: return "000000000000000";
  }
}

void Schriftband(kunst::Bild& b, int ox, int oy, const char* text, bool hell) {
  const int n = int(std::char_traits<char>::length(text));
  const int breite = 4 * n - 1, x0 = (75 - breite) / 2;
  Passt(text, breite, 75 - 2 * 5);  // between the end markers, a column clear of each
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 75; ++x) {
      // Dark enough behind both variants of the letters for a contrast of
      // at least 4.5 : 1 in every row (the letters are only 5 rows high).
      Farbe f = Mische(Rgb(20, 46, 28), Rgb(10, 24, 16), y / 4.0);
      // End markers: small arrowheads pointing inward, lit in both variants.
      const int l = x, r = 74 - x, dy = std::abs(y - 2);
      if ((l >= 1 && l <= 3 - dy) || (r >= 1 && r <= 3 - dy)) f = hell ? Hellgruen : Gruen;
      if (x == 0 || x == 74) f = Rgb(60, 120, 70);
      const int i = (x - x0) / 4, s = (x - x0) % 4;
      if (x >= x0 && i < n && s < 3 && Buchstabe(text[i])[y * 3 + s] == '1')
        f = hell ? Mische(Hellgruen, Rgb(255, 255, 255), y == 0 ? 0.4 : 0) : Rgb(96, 180, 110);
      Setze(b, ox + x, oy + y, f);
    }
}

void Stufenschild(cairo_t* cr) {
  // Plate with a bevelled frame and a pointer toward the number beside it.
  Vieleck(cr, {{3, 0.5}, {86, 0.5}, {94.5, 13.5}, {86, 26.5}, {3, 26.5}, {0.5, 24}, {0.5, 3}});
  VerlaufLinear(cr, 0, 0, 0, 27, {{0, Rgb(160, 230, 160)}, {0.5, Rgb(70, 150, 84)}, {1, Rgb(30, 80, 44)}});
  cairo_fill(cr);
  Vieleck(cr, {{4, 2.5}, {85, 2.5}, {92, 13.5}, {85, 24.5}, {4, 24.5}, {2.5, 23}, {2.5, 4}});
  VerlaufLinear(cr, 0, 2, 0, 25, {{0, Rgb(34, 70, 46)}, {1, Tafel}});
  cairo_fill(cr);
  const double x = 6 + (78 - TextBreite(cr, "LEVEL", 16, true)) / 2;
  TextPfad(cr, "LEVEL", x + 0.8, 20.6, 16, true);  // a dark drop shadow
  Quelle(cr, Rgb(10, 30, 16));
  cairo_fill(cr);
  TextPfad(cr, "LEVEL", x, 19.8, 16, true);
  VerlaufLinear(cr, 0, 7, 0, 20, {{0, Rgb(236, 255, 220)}, {1, Rgb(120, 230, 110)}});
  cairo_fill(cr);
}

// A life: the astronaut's helmet and shoulders, 36 x 30.
void Leben(cairo_t* cr) {
  RundRechteck(cr, 6, 20, 24, 12, 5);
  VerlaufLinear(cr, 6, 20, 30, 30, {{0, Rgb(250, 250, 246)}, {1, Rgb(140, 146, 162)}});
  cairo_fill(cr);
  Flaeche(cr, 6, 26, 24, 2.2, Rgb(244, 130, 36));
  RundRechteck(cr, 12, 18, 12, 4, 1.5);
  Quelle(cr, Rgb(140, 146, 160));
  cairo_fill(cr);
  Kreis(cr, 18, 11, 9.5);
  VerlaufRadial(cr, 14.5, 7, 1, 18, 11, 9.8, {{0, Rgb(255, 255, 255)}, {0.5, Rgb(236, 236, 230)}, {1, Rgb(130, 136, 156)}});
  cairo_fill(cr);
  Ellipse(cr, 19.5, 11.5, 6.5, 5.4);
  VerlaufLinear(cr, 14, 6, 25, 17, {{0, Rgb(255, 236, 150)}, {0.4, Rgb(250, 180, 60)}, {1, Rgb(140, 66, 18)}});
  cairo_fill(cr);
  Ellipse(cr, 17.5, 9, 2.2, 1.2, Grad(-30));
  Quelle(cr, Rgb(255, 255, 240), 0.9);
  cairo_fill(cr);
}

}  // namespace

kunst::Bild ZeichneAnzeige(Sprache s) {
  const Ring g = BerechneRing();
  kunst::Leinwand l(507, 103);
  cairo_t* cr = l.cr;
  InZelle(cr, 0, 0, 73, 73, [&] { Messuhr(cr, g); });
  // Lit segments: each in its own piece, placed so that at offset
  // (RingX, RingY) it covers its socket on the gauge.
  for (int i = 1; i <= 24; ++i) {
    const double px = 55 + 18 * i;
    Zelle z(cr, px, 0, 18, 18);
    const double cx = g.cx - RingX[i], cy = g.cy - RingY[i];
    Segment(cr, g, i, cx, cy);
    VerlaufRadial(cr, cx, cy, g.r - Breite / 2, cx, cy, g.r + Breite / 2,
                  {{0, Rgb(90, 220, 90)}, {0.45, Rgb(230, 255, 210)}, {0.6, Hellgruen}, {1, Rgb(50, 180, 70)}});
    cairo_fill(cr);
  }
  InZelle(cr, 73, 18, 12, 25, [&] { Zeiger(cr, 0, 0, true, Rgb(250, 255, 200), Rgb(120, 230, 90)); });
  InZelle(cr, 88, 18, 12, 25, [&] { Zeiger(cr, 0, 0, false, Rgb(250, 255, 200), Rgb(120, 230, 90)); });
  InZelle(cr, 213, 41, 95, 27, [&] { Stufenschild(cr); });
  InZelle(cr, 0, 73, 36, 30, [&] { Leben(cr); });
  InZelle(cr, 36, 73, 36, 30, [&] { Leben(cr); });
  kunst::Bild b = l.AlsBild();
  // The dark life: the same icon in dim greens.
  Umfaerben(b, 36, 73, 36, 30, [](double hell) { return Mische(Rgb(16, 30, 22), Rgb(70, 100, 80), hell); });
  for (int d = 0; d < 10; ++d) Ziffer(b, 93 + 12 * d, 48, d);
  const char* treibstoff = Wort(s, "TREIBSTOFF", "FUEL");
  Schriftband(b, 353, 41, treibstoff, true);
  Schriftband(b, 353, 46, treibstoff, false);
  Schriftband(b, 428, 41, "COUNTDOWN", true);
  Schriftband(b, 428, 46, "COUNTDOWN", false);
  return b;
}

}  // namespace figuren
