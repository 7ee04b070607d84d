/*
 * Supplies the colour, path, noise and pixel helpers the figures are painted with. Vector work
 * runs in steps: a shape helper appends a path, Quelle or a gradient sets the source, and the
 * caller fills. Linie does all of this itself, while Text only leaves an outline. Pixel work
 * instead computes a Farbe, often from Rauschen or Wolke through Rampe, and stores it with Setze.
 * The noise depends only on coordinates and seed, whereas Zufall carries state, so the order of
 * its draws matters.
 */
#include "Malen.h"

#include <algorithm>
#include <cmath>

namespace figuren {

// No clamping: t outside 0 to 1 extrapolates beyond both colours.
Farbe Mische(Farbe a, Farbe b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Farbe Mal(Farbe a, double f) {
  return {std::clamp(a.r * f, 0.0, 1.0), std::clamp(a.g * f, 0.0, 1.0), std::clamp(a.b * f, 0.0, 1.0)};
}

// Stops must come in ascending order. Below the first or above the last, the end colour holds.
// With stops 0, 0.4 and 1, t = 0.7 lies between the last two and mixes them at 0.3 / 0.6 = 0.5.
Farbe Rampe(Stufen s, double t) {
  const std::pair<double, Farbe>* vor = nullptr;
  for (const auto& st : s) {
    if (t <= st.first) {
      if (!vor) return st.second;
      const double w = st.first - vor->first;
      return Mische(vor->second, st.second, w > 0 ? (t - vor->first) / w : 1);
    }
    vor = &st;
  }
  return vor ? vor->second : Farbe{};
}

void Quelle(cairo_t* cr, Farbe f, double a) { cairo_set_source_rgba(cr, f.r, f.g, f.b, a); }

// Takes over the caller's reference to p. The context holds its own after cairo_set_source, so
// destroying ours here leaks nothing and leaves the source usable.
static void Setze(cairo_t* cr, cairo_pattern_t* p, Stufen s) {
  for (const auto& [o, f] : s) cairo_pattern_add_color_stop_rgb(p, o, f.r, f.g, f.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void VerlaufLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stufen s) {
  Setze(cr, cairo_pattern_create_linear(x0, y0, x1, y1), s);
}

void VerlaufRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                   Stufen s) {
  Setze(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), s);
}

// The new sub-path keeps cairo from joining the current point to the start of the arc.
void Kreis(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * Pi);
  cairo_close_path(cr);
}

// Only the matrix is put back; the path stays, already transformed, so a later stroke has an even
// width. Neither radius may be 0, as cairo rejects a scale that cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double winkel) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, winkel);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_close_path(cr);
  cairo_set_matrix(cr, &m);
}

void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Beyond half the shorter side the corner arcs would overlap: a 6.4 x 2.4 box allows at most
  // 1.2.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
  cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
  cairo_close_path(cr);
}

void Vieleck(cairo_t* cr, std::initializer_list<std::pair<double, double>> punkte) {
  // The explicit vector selects the other overload; passing punkte on directly would recurse.
  Vieleck(cr, std::vector<std::pair<double, double>>(punkte));
}

void Vieleck(cairo_t* cr, const std::vector<std::pair<double, double>>& punkte) {
  cairo_new_sub_path(cr);
  bool erst = true;
  for (const auto& [x, y] : punkte) {
    if (erst)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    erst = false;
  }
  cairo_close_path(cr);
}

// Drops any path still pending, so fill a shape before calling this. Line width and source stay
// changed afterwards.
void Linie(cairo_t* cr, double x0, double y0, double x1, double y1, double breite, Farbe f,
           double a) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, breite);
  Quelle(cr, f, a);
  cairo_stroke(cr);
}

Zelle::Zelle(cairo_t* cr, double x, double y, double w, double h) : cr_(cr) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // The path is not part of cairo_save, and leftovers would widen the clip.
  cairo_new_path(cr_);
  cairo_rectangle(cr_, 0, 0, w, h);
  cairo_clip(cr_);
  cairo_new_path(cr_);
}

// Undoes the shift and the clip together, so cells must end in the reverse order of their
// creation, as block scope ensures.
Zelle::~Zelle() { cairo_restore(cr_); }

uint64_t Zufall::Roh() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Hashes a lattice point to a fixed value from 0 to 1, both included, without any stored state.
static double Gitter(int64_t x, int64_t y, uint64_t saat) {
  uint64_t h = uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ saat;
  h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
  h ^= h >> 32;
  return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Blends the four surrounding lattice values with smoothed weights, so cell borders show no
// creases. A periode above 0 wraps x only, which closes the seam when x runs round an angle.
double Rauschen(double x, double y, uint64_t saat, int periode) {
  const double fx = std::floor(x), fy = std::floor(y);
  int64_t x0 = int64_t(fx), y0 = int64_t(fy);
  int64_t x1 = x0 + 1;
  if (periode > 0) {
    // The remainder of a negative number is negative in C++, hence the second step: with periode
    // 10, -1 becomes 9. At x = 9.5 the neighbours are 9 and 0.
    x0 = ((x0 % periode) + periode) % periode;
    x1 = ((x1 % periode) + periode) % periode;
  }
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = Gitter(x0, y0, saat), b = Gitter(x1, y0, saat);
  const double c = Gitter(x0, y0 + 1, saat), d = Gitter(x1, y0 + 1, saat);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave has half the weight and twice the frequency of the one before, and the period grows
// along so the seam stays closed: 10, 20, 40. Dividing by the weights, 1.75 for three octaves,
// keeps the result within 0 to 1. oktaven must be at least 1.
double Wolke(double x, double y, uint64_t saat, int oktaven, int periode) {
  double summe = 0, gewicht = 0, a = 1, f = 1;
  for (int o = 0; o < oktaven; ++o) {
    summe += a * Rauschen(x * f, y * f, saat + uint64_t(o) * 7919, periode > 0 ? int(periode * f) : 0);
    gewicht += a;
    a *= 0.5;
    f *= 2;
  }
  return summe / gewicht;
}

void Koernung(kunst::Leinwand& l, int x0, int y0, int w, int h, double staerke, uint64_t saat) {
  // Cairo must finish pending drawing before the pixels are touched directly, and be told of the
  // change afterwards.
  cairo_surface_flush(l.flaeche);
  unsigned char* daten = cairo_image_surface_get_data(l.flaeche);
  const int stride = cairo_image_surface_get_stride(l.flaeche);
  Zufall z(saat);
  for (int y = std::max(0, y0); y < std::min(l.h, y0 + h); ++y) {
    uint32_t* zeile = reinterpret_cast<uint32_t*>(daten + size_t(y) * stride);
    for (int x = std::max(0, x0); x < std::min(l.w, x0 + w); ++x) {
      // Drawn before the alpha test, so the grain does not shift with which pixels are opaque. One
      // factor serves all three channels, changing brightness rather than hue.
      const double f = 1 + staerke * (2 * z.Gleich() - 1);
      const uint32_t p = zeile[x];
      const uint32_t a = p >> 24;
      // Colours are premultiplied, so brightening a translucent edge pixel could push a channel
      // above its alpha.
      if (a < 255) continue;
      auto k = [&](int s) { return uint32_t(std::clamp(double((p >> s) & 0xff) * f, 0.0, 255.0)); };
      zeile[x] = a << 24 | k(16) << 16 | k(8) << 8 | k(0);
    }
  }
  cairo_surface_mark_dirty(l.flaeche);
}

void Setze(kunst::Bild& b, int x, int y, Farbe f) {
  int r = int(std::lround(std::clamp(f.r, 0.0, 1.0) * 255));
  int g = int(std::lround(std::clamp(f.g, 0.0, 1.0) * 255));
  int bl = int(std::lround(std::clamp(f.b, 0.0, 1.0) * 255));
  // Colours that WirdSchwarz reports are stored as the very dark grey 8, 8, 8 instead.
  if (kunst::WirdSchwarz(uint8_t(r), uint8_t(g), uint8_t(bl))) r = g = bl = 8;
  uint8_t* p = b.at(x, y);
  p[0] = uint8_t(r);
  p[1] = uint8_t(g);
  p[2] = uint8_t(bl);
}

// Swaps in place from both edges inward; with an odd w the middle column stays put.
void Spiegeln(kunst::Bild& b, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int i = 0; i < w / 2; ++i) {
      uint8_t* p = b.at(x + i, yy);
      uint8_t* q = b.at(x + w - 1 - i, yy);
      for (int c = 0; c < 3; ++c) std::swap(p[c], q[c]);
    }
}

// Copies every pixel, black ones too. Source and target areas must not overlap within one picture,
// or pixels already overwritten may be read.
void Kopiere(kunst::Bild& ziel, int zx, int zy, const kunst::Bild& quelle, int qx, int qy, int w,
             int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* s = quelle.at(qx + x, qy + y);
      uint8_t* d = ziel.at(zx + x, zy + y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
}

static void Schrift(cairo_t* cr, const char* schrift, bool fett, double groesse) {
  cairo_select_font_face(cr, schrift, CAIRO_FONT_SLANT_NORMAL,
                         fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
}

// x and y give the start of the baseline, not the top-left corner.
void Text(cairo_t* cr, const char* schrift, bool fett, double groesse, double x, double y,
          const char* s) {
  Schrift(cr, schrift, fett, groesse);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s);
}

double TextBreite(cairo_t* cr, const char* schrift, bool fett, double groesse, const char* s) {
  Schrift(cr, schrift, fett, groesse);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  // The advance, not the inked width, so side bearings and trailing spaces count.
  return e.x_advance;
}

}  // namespace figuren
