// Drawing helpers shared by the interface sheets.
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

void Setze(cairo_t* cr, Farbe f, double a) { cairo_set_source_rgba(cr, f.r, f.g, f.b, a); }

// Only builds the path, which the caller then fills or strokes. Starting a new sub-path keeps the
// first arc from being joined to an earlier current point; cairo itself draws the straight sides
// between the four corner arcs. The radius r must not exceed half of w or h, or the corners
// overlap.
void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r) {
  const double pi = 3.14159265358979;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

static void Schriftart(cairo_t* cr, double groesse, bool fett, const char* familie) {
  cairo_select_font_face(cr, familie, CAIRO_FONT_SLANT_NORMAL,
                         fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
}

// Full hinting with hinted metrics also changes the advance widths, so call this before measuring
// any text that is to be drawn with these settings. The options stay on cr for later text.
void ScharfeSchrift(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Returns the advance, not the inked width, so a lone space has a width too; the word wrap of the
// help text relies on that. The chosen font stays set on cr.
double TextBreite(cairo_t* cr, const std::string& utf8, double groesse, bool fett, const char* familie) {
  Schriftart(cr, groesse, fett, familie);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  return e.x_advance;
}

// y is the baseline. ausrichtung 1 centres the text on x, 2 ends it at x, and other values start
// it there. The start is rounded to a whole pixel: centred on x = 100 with an advance of 31, it
// moves from 84.5 to 85.
void Text(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett, Farbe f,
          int ausrichtung, const char* familie) {
  Schriftart(cr, groesse, fett, familie);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  double x0 = x;
  if (ausrichtung == 1) x0 = x - e.x_advance / 2;
  if (ausrichtung == 2) x0 = x - e.x_advance;
  Setze(cr, f);
  cairo_move_to(cr, std::round(x0), y);
  cairo_show_text(cr, utf8.c_str());
  // Showing text leaves a current point behind it; without this, a following cairo_arc would be
  // joined to the text by a line.
  cairo_new_path(cr);
}

// Each edge is one L-shaped polygon of width b inside the rectangle, and the two meet along the
// diagonals at the upper right and lower left corners. Passing the dark colour as hell makes the
// area look recessed instead of raised.
void Fase(cairo_t* cr, double x, double y, double w, double h, double b, Farbe hell, Farbe dunkel) {
  // Upper-left light edge.
  Setze(cr, hell);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - b, y + b);
  cairo_line_to(cr, x + b, y + b);
  cairo_line_to(cr, x + b, y + h - b);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Lower-right dark edge.
  Setze(cr, dunkel);
  cairo_move_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + b, y + h - b);
  cairo_line_to(cr, x + w - b, y + h - b);
  cairo_line_to(cr, x + w - b, y + b);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Schraube(cairo_t* cr, double x, double y, double r) {
  // The small inner circle is shifted to the upper left, which puts the highlight there.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.88, 0.9);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.33, 0.36);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 6.2832);
  cairo_fill(cr);
  // cr holds its own reference to the pattern, so ours can be released here.
  cairo_pattern_destroy(p);
  Setze(cr, Rgb(30, 33, 36));
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x - r * 0.7, y + r * 0.7);
  cairo_line_to(cr, x + r * 0.7, y - r * 0.7);
  cairo_stroke(cr);
}

// Sets each pixel that WirdSchwarz reports to exact black, the opposite of Deckend, which lifts
// such pixels to 8.
void Saeubern(kunst::Bild& b) {
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      uint8_t* p = b.at(x, y);
      if (kunst::WirdSchwarz(p[0], p[1], p[2])) p[0] = p[1] = p[2] = 0;
    }
}

// Copies the canvas into a Bild, dropping alpha. The flush has to come first, because cairo may
// still have drawing pending when the pixel memory is read directly.
kunst::Bild Deckend(const kunst::Leinwand& l) {
  cairo_surface_flush(l.flaeche);
  kunst::Bild b(l.w, l.h);
  const unsigned char* d = cairo_image_surface_get_data(l.flaeche);
  const int stride = cairo_image_surface_get_stride(l.flaeche);
  for (int y = 0; y < l.h; ++y) {
    const uint32_t* z = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < l.w; ++x) {
      // Premultiplied over black: the colour as it shows on a black ground.
      uint8_t r = uint8_t(z[x] >> 16), g = uint8_t(z[x] >> 8), bl = uint8_t(z[x]);
      // Lifts such pixels to a dark grey, so that drawn areas stay distinct from exact black.
      if (kunst::WirdSchwarz(r, g, bl)) r = g = bl = 8;
      uint8_t* p = b.at(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = bl;
    }
  }
  return b;
}

// Points outside the picture are ignored, so callers may draw across its edges. Channels are
// clamped to 0..1 before scaling: 1.2 becomes 255 and 0.5 becomes 128.
void Punkt(kunst::Bild& b, int x, int y, Farbe f) {
  if (x < 0 || y < 0 || x >= b.w || y >= b.h) return;
  auto k = [](double v) { return uint8_t(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  uint8_t* p = b.at(x, y);
  p[0] = k(f.r);
  p[1] = k(f.g);
  p[2] = k(f.b);
}

// Does no range check of its own, unlike Punkt; x and y must lie inside the picture.
Farbe Lies(const kunst::Bild& b, int x, int y) {
  const uint8_t* p = b.at(x, y);
  return Rgb(p[0], p[1], p[2]);
}

void Malen(cairo_t* cr, const kunst::Bild& b, double x, double y) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.w, b.h);
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int j = 0; j < b.h; ++j) {
    // Rows are addressed by cairo's stride, which need not equal four bytes times the width.
    uint32_t* z = reinterpret_cast<uint32_t*>(d + size_t(j) * stride);
    for (int i = 0; i < b.w; ++i) {
      const uint8_t* p = b.at(i, j);
      z[i] = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  // Tells cairo that the memory was changed behind its back; this must come before the surface is
  // used as a source.
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

// Keeps no state: the same three numbers give the same value on each run, so the pictures can be
// reproduced. The unsigned arithmetic is meant to wrap.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Uses the low 24 bits, so the result is at least 0 and stays below 1.
double Zufall01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) & 0xffffff) / double(0x1000000); }

// Value noise: each lattice point gets a hashed value, and the four around (x, y) are blended. A
// positive periode repeats the pattern after that many cells in x only; 0 turns the repeat off.
double Rauschen(double x, double y, uint32_t saat, int periode) {
  const double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  const double tx = x - fx, ty = y - fy;
  auto gitter = [&](int gx, int gy) {
    // The remainder of a negative number is negative in C++, hence the second step: with periode
    // 8, gx = -1 gives -1, then 7.
    if (periode > 0) gx = ((gx % periode) + periode) % periode;
    return Zufall01(uint32_t(gx), uint32_t(gy), saat);
  };
  // These weights have zero slope at the lattice points, which hides creases between cells. A tx
  // of 0.25 becomes 0.15625.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = gitter(ix, iy), b = gitter(ix + 1, iy), c = gitter(ix, iy + 1), d = gitter(ix + 1, iy + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Adds octaves of doubled frequency and halved weight, each with its own seed. Dividing by the
// weight sum (0.875 for three octaves) keeps the result in the range of Rauschen. oktaven must be
// at least 1, or this divides zero by zero.
double Fbm(double x, double y, uint32_t saat, int oktaven, int periode) {
  double summe = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < oktaven; ++o) {
    summe += amp * Rauschen(x, y, saat + uint32_t(o) * 101u, periode);
    norm += amp;
    x *= 2;
    y *= 2;
    // x was doubled, so the period in cells must double too for the pattern to repeat at the same
    // place.
    if (periode > 0) periode *= 2;
    amp *= 0.5;
  }
  return summe / norm;
}

}  // namespace ob
