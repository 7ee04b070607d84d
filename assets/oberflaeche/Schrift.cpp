// The font sheet SchriftSatz.bmp (323 x 96): two styles of 48 rows, each a
// strip of capitals A..Z Ä Ö Ü, a strip of the same shapes again for the
// small letters, and a strip of the digits 0..9 and the signs @ , . - : ; _ /.
//
// Every glyph stays inside its column span and leaves the span's first
// column empty: capitals are copied one column wider than their span, taking
// the next glyph's first column along, which must therefore carry no ink.
// Digits and signs advance two columns less than their span; their ink ends
// at least one column before the span's end, so that a following glyph,
// whose first column is empty, never lands on it.
//
// The glyphs are drawn as strokes of a square 2 x 2 pen on a small grid, in
// a squared, chamfered style that stays crisp at 16 rows. Style 0 has dark
// green strokes with a light one-pixel outline (menu texts on the light-green
// panels); style 48 has wider light-green strokes without outline (messages
// during a round).
#include <algorithm>
#include <cmath>
#include <string>

#include "Oberflaeche.h"
#include "Textzeile.h"

namespace ob {

namespace {

// Glyph spans as the game's glyph tables give them.
const int* const Gross = kunst::GlyphenBuchstaben;
const int* const Ziffern = kunst::GlyphenZiffern;

struct Punkt2 {
  int x, y;
};
using Strich = std::vector<Punkt2>;

// The grid a glyph is drawn on: the pen's top-left corner moves over
// x 0..R and y 0..B, so the ink covers (R + 2) x (B + 2) pixels.
struct Raster {
  int R, B, M, C;
};

// Stroke shapes. 'z' is the character (Windows-1252 code).
std::vector<Strich> Form(int z, const Raster& g) {
  const int R = g.R, B = g.B, M = g.M, C = g.C;
  switch (z) {
    case 'A': return {{{0, B}, {0, 2}, {2, 0}, {R - 2, 0}, {R, 2}, {R, B}}, {{0, M + 1}, {R, M + 1}}};
    case 'B': return {{{0, 0}, {0, B}},
                      {{0, 0}, {R - 2, 0}, {R - 1, 1}, {R - 1, M - 1}, {R - 2, M}, {0, M}},
                      {{0, M}, {R - 1, M}, {R, M + 1}, {R, B - 1}, {R - 1, B}, {0, B}}};
    case 'C': return {{{R, 0}, {2, 0}, {0, 2}, {0, B - 2}, {2, B}, {R, B}}};
    case 'D': return {{{0, 0}, {R - 2, 0}, {R, 2}, {R, B - 2}, {R - 2, B}, {0, B}, {0, 0}}};
    case 'E': return {{{R, 0}, {0, 0}, {0, B}, {R, B}}, {{0, M}, {R - 1, M}}};
    case 'F': return {{{R, 0}, {0, 0}, {0, B}}, {{0, M}, {R - 1, M}}};
    case 'G': return {{{R, 0}, {2, 0}, {0, 2}, {0, B - 2}, {2, B}, {R, B}, {R, M + 1}, {C, M + 1}}};
    case 'H': return {{{0, 0}, {0, B}}, {{R, 0}, {R, B}}, {{0, M}, {R, M}}};
    case 'I': return {{{0, 0}, {0, B}}};
    case 'J': return {{{C - 1, 0}, {R, 0}, {R, B - 2}, {R - 2, B}, {2, B}, {0, B - 2}}};
    case 'K': return {{{0, 0}, {0, B}}, {{R, 0}, {R, 1}, {2, M}, {R, B - 1}, {R, B}}};
    case 'L': return {{{0, 0}, {0, B}, {R, B}}};
    case 'M': return {{{0, B}, {0, 0}, {C, M}, {R, 0}, {R, B}}};
    case 'N': return {{{0, B}, {0, 0}, {R, B}, {R, 0}}};
    case 'O': return {{{2, 0}, {R - 2, 0}, {R, 2}, {R, B - 2}, {R - 2, B}, {2, B}, {0, B - 2}, {0, 2}, {2, 0}}};
    case 'P': return {{{0, B}, {0, 0}, {R - 2, 0}, {R, 2}, {R, M - 1}, {R - 1, M}, {0, M}}};
    case 'Q': return {{{2, 0}, {R - 2, 0}, {R, 2}, {R, B - 3}, {R - 3, B}, {2, B}, {0, B - 2}, {0, 2}, {2, 0}},
                      {{R - 4, B - 4}, {R, B}}};
    case 'R': return {{{0, B}, {0, 0}, {R - 2, 0}, {R, 2}, {R, M - 1}, {R - 1, M}, {0, M}}, {{C, M}, {R, B - 1}, {R, B}}};
    case 'S': return {{{R, 0}, {2, 0}, {0, 2}, {0, M - 1}, {1, M}, {R - 1, M}, {R, M + 1}, {R, B - 2}, {R - 2, B}, {0, B}}};
    case 'T': return {{{0, 0}, {R, 0}}, {{C, 0}, {C, B}}};
    case 'U': return {{{0, 0}, {0, B - 1}, {1, B}, {R - 1, B}, {R, B - 1}, {R, 0}}};
    case 'V': return {{{0, 0}, {0, 2}, {C, B}, {R, 2}, {R, 0}}};
    case 'W': return {{{0, 0}, {0, B}, {C, M}, {R, B}, {R, 0}}, {{C, M}, {C, M + 1}}};
    case 'X': return {{{0, 0}, {0, 1}, {R, B - 1}, {R, B}}, {{R, 0}, {R, 1}, {0, B - 1}, {0, B}}};
    case 'Y': return {{{0, 0}, {0, 1}, {C, M}}, {{R, 0}, {R, 1}, {C, M}}, {{C, M}, {C, B}}};
    case 'Z': return {{{0, 0}, {R, 0}, {R, 1}, {0, B - 1}, {0, B}, {R, B}}};
    case '0': return {{{1, 0}, {R - 1, 0}, {R, 1}, {R, B - 1}, {R - 1, B}, {1, B}, {0, B - 1}, {0, 1}, {1, 0}}};
    case '1': return {{{C - 2, 2}, {C, 0}, {C, B}}, {{C - 2, B}, {C + 2, B}}};
    case '2': return {{{0, 1}, {1, 0}, {R - 1, 0}, {R, 1}, {R, M - 1}, {R - 1, M}, {1, M}, {0, M + 1}, {0, B}, {R, B}}};
    case '3': return {{{0, 0}, {R - 1, 0}, {R, 1}, {R, B - 1}, {R - 1, B}, {0, B}}, {{1, M}, {R, M}}};
    case '4': return {{{0, 0}, {0, M + 1}, {R, M + 1}}, {{R, 0}, {R, B}}};
    case '5': return {{{R, 0}, {0, 0}, {0, M}, {R - 1, M}, {R, M + 1}, {R, B - 1}, {R - 1, B}, {0, B}}};
    case '6': return {{{R, 0}, {1, 0}, {0, 1}, {0, B - 1}, {1, B}, {R - 1, B}, {R, B - 1}, {R, M + 1}, {R - 1, M}, {0, M}}};
    case '7': return {{{0, 0}, {R, 0}, {R, 2}, {C, M + 2}, {C, B}}};
    case '8': return {{{1, 0}, {R - 1, 0}, {R, 1}, {R, B - 1}, {R - 1, B}, {1, B}, {0, B - 1}, {0, 1}, {1, 0}}, {{0, M}, {R, M}}};
    case '9': return {{{R, M}, {1, M}, {0, M - 1}, {0, 1}, {1, 0}, {R - 1, 0}, {R, 1}, {R, B - 1}, {R - 1, B}, {0, B}}};
    case '@': return {{{R - 2, B}, {2, B}, {0, B - 2}, {0, 2}, {2, 0}, {R - 2, 0}, {R, 2}, {R, B - 2}, {R - 2, B}},
                      {{R - 3, 3}, {3, 3}, {3, B - 3}, {R - 3, B - 3}, {R - 3, 3}}};
    case ',': return {{{R, B - 3}, {R, B - 1}, {0, B}}};
    case '.': return {{{0, B}}};
    case '-': return {{{0, M}, {R, M}}};
    case ':': return {{{0, 2}}, {{0, B}}};
    case ';': return {{{R, 2}}, {{R, B - 2}, {R, B - 1}, {0, B}}};
    case '_': return {{{0, B}, {R, B}}};
    case '/': return {{{0, B}, {0, B - 1}, {R, 1}, {R, 0}}};
    default: return {};
  }
}

// One line segment of the pen, Bresenham on the pen's top-left corner.
void Linie(std::vector<uint8_t>& m, int w, int h, Punkt2 a, Punkt2 b, int stift) {
  int x0 = a.x, y0 = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int fehler = dx + dy;
  for (;;) {
    for (int j = 0; j < stift; ++j)
      for (int i = 0; i < stift; ++i) {
        const int x = x0 + i, y = y0 + j;
        if (x >= 0 && y >= 0 && x < w && y < h) m[size_t(y) * w + x] = 1;
      }
    if (x0 == b.x && y0 == b.y) break;
    const int e2 = 2 * fehler;
    if (e2 >= dy) {
      fehler += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      fehler += dx;
      y0 += sy;
    }
  }
}

// The glyph's place in the sheet.
struct Platz {
  int spanne;      // first column of the span
  int breite;      // columns of ink
  int erste;       // first column of ink in the span
  int z;           // character
  bool umlaut;
};

// Columns of ink a glyph may use after its empty first column: capitals up
// to the end of the span; digits and signs stop early for the overlap; the
// underscore, the name entry's cursor, fills its span.
// With an outline, digits and '@' may reach the column where the next glyph
// begins: that column of the next glyph is empty, and the outlines touch.
int Tintenbreite(int z, int w, bool umriss) {
  if (z == '_') return w;  // the cursor: as wide as its span, from its first column
  if ((z >= '0' && z <= '9') || z == '@') return umriss ? w - 2 : w - 3;
  if (z == '/') return w - 3;
  if (z == ',' || z == '.' || z == '-' || z == ':' || z == ';') return w - 2;
  return w - 1;
}

// Draws one glyph of one style into the sheet. y0 = first row of its strip.
void Glyphe(kunst::Bild& b, const Platz& p, int y0, bool umriss) {
  // The ink box, then the pen's box inside it.
  const int rand = umriss ? 1 : 0;
  // The box fills the glyph's ink columns: every glyph then meets its
  // neighbours with the same gap (a centre stroke in an odd-width box sits
  // half a pixel off its middle instead). The I has three ink columns: with
  // an outline its stem takes the last two, as wide as every other letter's
  // strokes, and the outline only the first (the column after it belongs to
  // the next glyph); without an outline one stroke fills all three.
  const bool stamm = p.z == 'I' && umriss;
  const int boxW = stamm ? p.breite - rand : p.breite - 2 * rand;
  const int kopf = umriss ? 4 : 3;                // first row of a capital
  const int boxH = umriss ? 11 : 13;
  const int x0 = p.spanne + p.erste + rand;
  // A box of three columns holds one stroke that fills it (the I, the hyphen).
  const int stift = boxW == 3 ? 3 : boxW >= 2 ? 2 : 1;
  Raster g{boxW - stift, boxH - stift, 0, 0};
  g.M = g.B / 2;
  g.C = g.R / 2;
  // Small signs sit in narrow boxes; they need no chamfers and no centre.
  const int zeichen = p.umlaut ? (p.z == 196 ? 'A' : p.z == 214 ? 'O' : 'U') : p.z;
  std::vector<uint8_t> m(size_t(boxW) * 16, 0);
  for (const Strich& s : Form(zeichen, g)) {
    if (s.size() == 1) Linie(m, boxW, 16, s[0], s[0], stift);
    for (size_t i = 1; i < s.size(); ++i) Linie(m, boxW, 16, s[i - 1], s[i], stift);
  }
  // The glyph mask on the 16 rows of the strip.
  std::vector<uint8_t> maske(size_t(p.breite + 2) * 16, 0);
  const int mw = p.breite + 2;
  auto setze = [&](int x, int y) {
    if (x >= 0 && x < mw && y >= 0 && y < 16) maske[size_t(y) * mw + x] = 1;
  };
  const int ox = x0 - p.spanne;  // offset of the pen box in the mask (mask x = span column)
  for (int y = 0; y < boxH; ++y)
    for (int x = 0; x < boxW; ++x)
      if (m[size_t(y) * boxW + x]) setze(ox + x, kopf + y);
  if (p.umlaut) {
    const int dy = umriss ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
      const int dx = ox + (k == 0 ? 0 : boxW - 2);
      setze(dx, dy);
      setze(dx + 1, dy);
      setze(dx, dy + 1);
      setze(dx + 1, dy + 1);
    }
  }
  auto innen = [&](int x, int y) { return x >= 0 && x < mw && y >= 0 && y < 16 && maske[size_t(y) * mw + x]; };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < mw; ++x) {
      const int sx = p.spanne + x, sy = y0 + y;
      if (innen(x, y)) {
        const double t = (y - kopf) / double(boxH - 1);
        Farbe f;
        if (umriss) {
          f = Mische(Rgb(34, 118, 44), Rgb(10, 58, 20), std::clamp(t, 0.0, 1.0));
        } else {
          f = Mische(Rgb(214, 255, 200), Rgb(70, 210, 78), std::clamp(t, 0.0, 1.0));
          if (!innen(x + 1, y + 1)) f = Mische(f, Rgb(30, 120, 40), 0.35);  // a soft lower-right edge
        }
        Punkt(b, sx, sy, f);
      } else if (umriss && x >= p.erste && x < p.erste + p.breite) {  // the outline stays in the ink columns
        bool nah = false;
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) nah = nah || innen(x + i, y + j);
        if (nah) Punkt(b, sx, sy, Rgb(226, 255, 214));
      }
    }
}

void Stil(kunst::Bild& b, int offStY, bool umriss) {
  static const int buchstaben[29] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
                                     'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 196, 214, 220};
  for (int i = 0; i < 29; ++i) {
    const int w = Gross[i + 1] - Gross[i];
    const int z = buchstaben[i];
    Glyphe(b, {Gross[i], Tintenbreite(z, w, umriss), 1, z, z >= 196}, offStY, umriss);
  }
  static const int zeichen[18] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '@', ',', '.', '-', ':', ';', '_', '/'};
  for (int i = 0; i < 18; ++i) {
    const int w = Ziffern[i + 1] - Ziffern[i];
    Glyphe(b, {Ziffern[i], Tintenbreite(zeichen[i], w, umriss), zeichen[i] == '_' ? 0 : 1, zeichen[i], false},
           offStY + 32, umriss);
  }
  // The small letters are the capital shapes in the same places.
  Kopiere(b, 0, offStY + 16, b, 0, offStY, 323, 16);
}

}  // namespace

kunst::Bild ZeichneSchrift() {
  kunst::Bild b(323, 96);
  for (int stil : {0, 48}) Stil(b, stil, stil == 0);
  return b;
}

}  // namespace ob
