/*
 * Draws shapes, text and metal parts with cairo, supplies repeatable randomness, and edits the
 * pixels of finished pictures. Path functions only append to the context's current path and leave
 * filling to the caller, while Scheibe, Flaeche and Linie first discard a pending path. Source,
 * font and line width are state of the shared context and last beyond the call that set them,
 * unless a Zelle restores them. The random stream and the coordinate hash share one mixing
 * function, so equal seeds give equal results. Pixel functions treat exact black as undrawn.
 */
#include "Malen.h"

#include <algorithm>
#include <cmath>

namespace kunst {

// ---- colours ----

Farbe Mische(Farbe a, Farbe b, double t) {
  // t is not clamped, so values outside 0..1 run past the two colours.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Farbe Mal(Farbe a, double f) {
  return {std::clamp(a.r * f, 0.0, 1.0), std::clamp(a.g * f, 0.0, 1.0), std::clamp(a.b * f, 0.0, 1.0)};
}

// Finds the first stop at or beyond t and mixes it with the one before: between stops at 0 and
// 0.5, t = 0.125 gives weight 0.25. An empty ramp gives black, and the stops' alpha is not used.
Farbe Rampe(Stufen s, double t) {
  const Stufe* vor = nullptr;
  for (const Stufe& st : s) {
    if (t <= st.o) {
      if (!vor) return st.f;
      const double w = st.o - vor->o;
      return Mische(vor->f, st.f, w > 0 ? (t - vor->o) / w : 1);
    }
    vor = &st;
  }
  return vor ? vor->f : Farbe{};
}

// a and b must differ, as the width b - a is a divisor. For a = 2, b = 6, x = 3, t is 0.25 and the
// result 0.0625 * 2.5 = 0.15625.
double Glatt(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// ---- cairo: sources, paths, strokes ----

void Quelle(cairo_t* cr, Farbe f, double a) { cairo_set_source_rgba(cr, f.r, f.g, f.b, a); }

// Takes over the pattern p: once it is set as source the context holds its own reference, so ours
// is dropped here.
static void Verlauf(cairo_t* cr, cairo_pattern_t* p, Stufen s) {
  for (const Stufe& st : s) cairo_pattern_add_color_stop_rgba(p, st.o, st.f.r, st.f.g, st.f.b, st.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void VerlaufLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stufen s) {
  Verlauf(cr, cairo_pattern_create_linear(x0, y0, x1, y1), s);
}

void VerlaufRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                   Stufen s) {
  Verlauf(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), s);
}

void Kreis(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * Pi);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double winkel) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, winkel);
  // Draws a unit circle under a scaled matrix, so rx and ry must not be 0.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_close_path(cr);
  // Path points are already transformed when added, so the shape stays; restoring now keeps a
  // later stroke from being stretched by rx and ry.
  cairo_set_matrix(cr, &m);
}

void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A corner can't exceed half the shorter side: w = 20, h = 8, r = 6 gives r = 4. cairo_arc
  // itself adds the straight sides between the corners.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
  cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
  cairo_close_path(cr);
}

void Vieleck(cairo_t* cr, std::initializer_list<std::pair<double, double>> punkte) {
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

void Scheibe(cairo_t* cr, double x, double y, double r, Farbe f, double a) {
  cairo_new_path(cr);
  Kreis(cr, x, y, r);
  Quelle(cr, f, a);
  cairo_fill(cr);
}

void Flaeche(cairo_t* cr, double x, double y, double w, double h, Farbe f, double a) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  Quelle(cr, f, a);
  cairo_fill(cr);
}

void Linie(cairo_t* cr, double x0, double y0, double x1, double y1, double breite, Farbe f,
           double a) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, breite);
  Quelle(cr, f, a);
  cairo_stroke(cr);
}

// ---- cairo: text ----

void Schrift(cairo_t* cr, double groesse, bool fett, const char* familie) {
  cairo_select_font_face(cr, familie, CAIRO_FONT_SLANT_NORMAL,
                         fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
}

void ScharfeSchrift(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

double TextBreite(cairo_t* cr, const std::string& utf8, double groesse, bool fett, const char* familie) {
  Schrift(cr, groesse, fett, familie);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // The advance counts trailing spaces too, unlike the inked width. The face and size stay
  // selected afterwards.
  return e.x_advance;
}

void Text(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett, Farbe f,
          int ausrichtung, const char* familie) {
  // Measuring also selects the font that cairo_show_text uses below.
  const double breite = TextBreite(cr, utf8, groesse, fett, familie);
  double x0 = x;
  if (ausrichtung == 1) x0 = x - breite / 2;
  if (ausrichtung == 2) x0 = x - breite;
  Quelle(cr, f);
  cairo_new_path(cr);
  // Rounded so that aligned text starts on a whole unit: right-aligned at 100 with width 30.4, it
  // starts at 70, not 69.6.
  cairo_move_to(cr, std::round(x0), y);
  cairo_show_text(cr, utf8.c_str());
  // cairo_show_text leaves a current point behind the text; clearing it keeps later paths from
  // joining on to it.
  cairo_new_path(cr);
}

void TextPfad(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett,
              const char* familie) {
  Schrift(cr, groesse, fett, familie);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8.c_str());
}

// Walks the letters of a spaced name: calls schritt with each letter and
// its advance.
template <class F>
static void Buchstaben(cairo_t* cr, const char* name, F schritt) {
  // Steps byte by byte, so names must be ASCII; a multi-byte UTF-8 letter would be torn apart.
  for (const char* c = name; *c; ++c) {
    const char s[2] = {*c, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    schritt(s, e.x_advance, c[1] != 0);
  }
}

double GesperrtBreite(cairo_t* cr, const char* name, double sperren) {
  double breite = 0;
  // The gap counts only between letters: three advances of 10 with sperren 4 make 38.
  Buchstaben(cr, name, [&](const char*, double vor, bool weiter) { breite += vor + (weiter ? sperren : 0); });
  return breite;
}

void GesperrtPfad(cairo_t* cr, const char* name, double x, double y, double sperren) {
  cairo_new_path(cr);
  Buchstaben(cr, name, [&](const char* s, double vor, bool) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s);
    // x is this function's own copy, moved on by reference from letter to letter.
    x += vor + sperren;
  });
}

// ---- the interface's metal ----

void Stahlplatte(cairo_t* cr, double x, double y, double w, double h, double r, Stufen verlauf,
                 bool schraeg, double schatten, double rand) {
  // The shadow goes first, so the plate covers all of it but the strip at the lower right.
  if (schatten > 0) {
    RundRechteck(cr, x + 3, y + 3, w, h, r);
    Quelle(cr, Rgb(16, 18, 22), schatten);
    cairo_fill(cr);
  }
  if (schraeg)
    VerlaufLinear(cr, x, y, x + w, y + h, verlauf);
  else
    VerlaufLinear(cr, 0, y, 0, y + h, verlauf);
  RundRechteck(cr, x, y, w, h, r);
  cairo_fill(cr);
  if (rand > 0) {
    Quelle(cr, Rgb(200, 206, 212), rand);
    cairo_set_line_width(cr, 1);
    // The half-unit inset centres the 1-wide stroke on a pixel: for x = 10 it runs at 10.5 and
    // covers 10 to 11.
    RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    cairo_stroke(cr);
  }
}

// Two six-point L shapes share the diagonals at the upper-right and lower-left corners, and the
// inside stays unpainted. b should be at most half the shorter side.
void Fase(cairo_t* cr, double x, double y, double w, double h, double b, Farbe hell, Farbe dunkel) {
  // Upper-left light edge, then the lower-right dark edge.
  Vieleck(cr, {{x, y}, {x + w, y}, {x + w - b, y + b}, {x + b, y + b}, {x + b, y + h - b}, {x, y + h}});
  Quelle(cr, hell);
  cairo_fill(cr);
  Vieleck(cr, {{x + w, y + h}, {x, y + h}, {x + b, y + h - b}, {x + w - b, y + h - b}, {x + w - b, y + b}, {x + w, y}});
  Quelle(cr, dunkel);
  cairo_fill(cr);
}

void Schraube(cairo_t* cr, double x, double y, double r) {
  Kreis(cr, x, y, r);
  // The inner circle sits up and left of the centre, which puts the highlight on the side where
  // Fase has its light edge. Setting the source leaves the circle's path intact.
  VerlaufRadial(cr, x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r, {{0, Rgb(217, 224, 230)}, {1, Rgb(77, 84, 92)}});
  cairo_fill(cr);
  Linie(cr, x - r * 0.7, y + r * 0.7, x + r * 0.7, y - r * 0.7, 1, Rgb(30, 33, 36));
}

// ---- cells ----

Zelle::Zelle(cairo_t* cr, double x, double y, double w, double h) : cr_(cr) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // A pending path would otherwise become part of the clip. The clip also intersects with one
  // already set, so a nested cell can only narrow it.
  cairo_new_path(cr_);
  cairo_rectangle(cr_, 0, 0, w, h);
  cairo_clip(cr_);
  cairo_new_path(cr_);
}

// Undoes source, font and line width changes made in the cell as well; cells on one context must
// end in reverse order.
Zelle::~Zelle() { cairo_restore(cr_); }

// ---- random and noise ----

static uint64_t Misch(uint64_t z) {
  // Each step can be reversed, so different inputs never share an output; 0 stays 0.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Hash(uint64_t a, uint64_t b, uint64_t c) {
  return Misch(a * 0x9E3779B97F4A7C15ull ^ Misch(b + 0x7F4A7C15ull) ^ Misch(c * 0xC2B2AE3D27D4EB4Full + 0x165667B1ull));
}

// Keeps the top 24 bits and divides by 2^24, so the largest value is just below 1.
double Zufall01(uint64_t a, uint64_t b, uint64_t c) { return double(Hash(a, b, c) >> 40) / double(1 << 24); }

// The state grows by an odd constant and wraps at 64 bits, so it passes through every value before
// repeating.
uint64_t Zufall::Roh() { return Misch(s_ += 0x9E3779B97F4A7C15ull); }

double Rauschen(double x, double y, uint64_t saat, int periode) {
  // floor, not a cast, keeps negative cells right: x = -0.25 lies in cell -1 with tx = 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int64_t ix = int64_t(fx), iy = int64_t(fy);
  auto gitter = [&](int64_t gx, int64_t gy) {
    // The second modulo handles negatives: with periode 4, -1 becomes 3, and 4 becomes 0, which
    // closes the seam.
    if (periode > 0) gx = ((gx % periode) + periode) % periode;
    return Zufall01(uint64_t(gx), uint64_t(gy), saat);
  };
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = gitter(ix, iy), b = gitter(ix + 1, iy), c = gitter(ix, iy + 1), d = gitter(ix + 1, iy + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave has half the weight and its own seed; dividing by the summed weights (1.75 for
// three) keeps the range. oktaven must be at least 1, or this is 0 / 0.
double Wolke(double x, double y, uint64_t saat, int oktaven, int periode) {
  double summe = 0, gewicht = 0, a = 1;
  for (int o = 0; o < oktaven; ++o) {
    summe += a * Rauschen(x, y, saat + uint64_t(o) * 7919, periode);
    gewicht += a;
    a *= 0.5;
    x *= 2;
    y *= 2;
    // Doubles along with x, so each octave still repeats over the same original width.
    periode *= 2;
  }
  return summe / gewicht;
}

// ---- pixels ----

static uint8_t Kanal(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

void Punkt(Bild& b, int x, int y, Farbe f) {
  if (x < 0 || y < 0 || x >= b.w || y >= b.h) return;
  uint8_t* p = b.at(x, y);
  p[0] = Kanal(f.r);
  p[1] = Kanal(f.g);
  p[2] = Kanal(f.b);
}

void Setze(Bild& b, int x, int y, Farbe f) {
  Punkt(b, x, y, f);
  // Punkt doesn't report a clipped pixel, and at() has no bounds check, so the test is repeated.
  // The key test needs the rounded bytes; even pure black is lifted, so erasing takes Punkt.
  if (x < 0 || y < 0 || x >= b.w || y >= b.h) return;
  uint8_t* p = b.at(x, y);
  if (WirdSchwarz(p[0], p[1], p[2])) p[0] = p[1] = p[2] = 8;
}

Farbe Lies(const Bild& b, int x, int y) {
  // Not clipped: the caller must keep x and y inside the picture.
  const uint8_t* p = b.at(x, y);
  return Rgb(p[0], p[1], p[2]);
}

void Koernung(Leinwand& l, int x0, int y0, int w, int h, double staerke, uint64_t saat) {
  cairo_surface_flush(l.flaeche);
  unsigned char* daten = cairo_image_surface_get_data(l.flaeche);
  const int stride = cairo_image_surface_get_stride(l.flaeche);
  Zufall z(saat);
  for (int y = std::max(0, y0); y < std::min(l.h, y0 + h); ++y) {
    uint32_t* zeile = reinterpret_cast<uint32_t*>(daten + size_t(y) * stride);
    for (int x = std::max(0, x0); x < std::min(l.w, x0 + w); ++x) {
      // Drawn before the alpha test, so the grain doesn't shift with which pixels are opaque. With
      // staerke 0.2 a draw of 0.75 gives f = 1.1, and a channel of 100 becomes 110.
      const double f = 1 + staerke * (2 * z.Gleich() - 1);
      const uint32_t p = zeile[x];
      const uint32_t a = p >> 24;
      // Soft edges are left alone: brightening a premultiplied channel could lift it above its
      // alpha.
      if (a < 255) continue;
      auto k = [&](int s) { return uint32_t(std::clamp(double((p >> s) & 0xff) * f, 0.0, 255.0)); };
      zeile[x] = a << 24 | k(16) << 16 | k(8) << 8 | k(0);
    }
  }
  cairo_surface_mark_dirty(l.flaeche);
}

void Umfaerben(Bild& b, int x0, int y0, int w, int h, const std::function<Farbe(double)>& farbe) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // The rectangle must lie inside the picture, as reading here is not clipped.
      const uint8_t* p = b.at(x, y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      // The weights add up to 1: (200, 100, 0) gives 115 / 255, about 0.45. Setze keeps a drawn
      // pixel drawn even where farbe returns black.
      Setze(b, x, y, farbe((0.3 * p[0] + 0.55 * p[1] + 0.15 * p[2]) / 255.0));
    }
}

void Spiegeln(Bild& b, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int i = 0; i < w / 2; ++i) {
      uint8_t* p = b.at(x + i, yy);
      uint8_t* q = b.at(x + w - 1 - i, yy);
      for (int c = 0; c < 3; ++c) std::swap(p[c], q[c]);
    }
}

}  // namespace kunst
