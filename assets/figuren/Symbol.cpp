// The application icon: the lunar truck with its raised cannon on the curve
// of the ring planet's surface, a ringed planet rising behind it, on a
// rounded square of deep space. Drawn as vectors at every size, with the
// finer details (stars, panel lines) only where there are pixels for them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <stdexcept>

#include "Figuren.h"

namespace figuren {

namespace {

cairo_surface_t* ZeichneSymbol(int n) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, n / 256.0, n / 256.0);  // drawn on a 256 grid
  const bool klein = n < 40;

  // Rounded square of deep space.
  RundRechteck(cr, 4, 4, 248, 248, 46);
  VerlaufRadial(cr, 150, 70, 10, 128, 128, 200, {{0, Rgb(40, 44, 100)}, {0.6, Rgb(14, 16, 46)}, {1, Rgb(6, 6, 20)}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (!klein) {
    Zufall z(77);
    for (int i = 0; i < 40; ++i) {
      const double x = z.Bereich(10, 246), y = z.Bereich(10, 150), r = z.Bereich(1.2, 2.6);
      Scheibe(cr, x, y, r, Rgb(230, 236, 255), z.Bereich(0.5, 1));
    }
  }
  // The ringed planet: the back half of the ring, the globe, the front half.
  const double px = 168, py = 84, pr = 46;
  auto Ring = [&](double von, double bis) {
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, Grad(-18));
    cairo_scale(cr, 1, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, pr * 1.75, von, bis);
    cairo_restore(cr);
    cairo_set_line_width(cr, klein ? 12 : 9);
    Quelle(cr, Rgb(255, 214, 150));
    cairo_stroke(cr);
  };
  Ring(Pi, 2 * Pi);
  Kreis(cr, px, py, pr);
  VerlaufRadial(cr, px - 16, py - 18, 4, px, py, pr,
                {{0, Rgb(255, 230, 170)}, {0.5, Rgb(240, 140, 50)}, {1, Rgb(130, 50, 30)}});
  cairo_fill(cr);
  if (!klein) {
    for (double b : {-14.0, 2.0, 18.0}) {
      cairo_save(cr);
      Kreis(cr, px, py, pr);
      cairo_clip(cr);
      Ellipse(cr, px, py + b, pr * 1.1, 3.2, Grad(-18));
      Quelle(cr, Rgb(170, 70, 30), 0.45);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  Ring(0, Pi);

  // The surface: a wide curve of grey regolith.
  Kreis(cr, 128, 900, 700);
  VerlaufLinear(cr, 0, 200, 0, 256, {{0, Rgb(210, 206, 196)}, {0.25, Rgb(140, 134, 124)}, {1, Rgb(70, 66, 64)}});
  cairo_fill(cr);

  // The truck, facing right, standing on the curve.
  {
    cairo_save(cr);
    cairo_translate(cr, 120, 158);
    cairo_rotate(cr, Grad(-3));
    // Cannon, raised.
    cairo_save(cr);
    cairo_translate(cr, 4, -30);
    cairo_rotate(cr, Grad(-32));
    Flaeche(cr, 0, -5, 70, 10, Rgb(190, 196, 210));
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 4, -20, 18, Pi, 2 * Pi);
    cairo_close_path(cr);
    Quelle(cr, Rgb(236, 236, 228));
    cairo_fill(cr);
    // Body.
    Vieleck(cr, {{-86, -20}, {34, -20}, {58, -4}, {66, 0}, {66, 18}, {-86, 18}});
    VerlaufLinear(cr, 0, -20, 0, 18, {{0, Rgb(250, 250, 244)}, {1, Rgb(150, 154, 160)}});
    cairo_fill(cr);
    Flaeche(cr, -86, -4, 150, 8, Rgb(244, 130, 36));
    Vieleck(cr, {{22, -15}, {36, -15}, {52, -4}, {22, -4}});
    Quelle(cr, Rgb(90, 170, 240));
    cairo_fill(cr);
    // Wheels.
    for (auto [wx, wr] : {std::pair{-56.0, 26.0}, std::pair{40.0, 22.0}}) {
      Scheibe(cr, wx, 20, wr + 4, Rgb(10, 12, 24));
      Scheibe(cr, wx, 20, wr, Rgb(70, 66, 64));
      Scheibe(cr, wx, 20, wr * 0.62, Rgb(200, 204, 212));
      Scheibe(cr, wx, 20, wr * 0.22, Rgb(244, 130, 36));
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);  // clip
  // A thin light rim round the square.
  RundRechteck(cr, 5.5, 5.5, 245, 245, 45);
  cairo_set_line_width(cr, klein ? 6 : 3);
  Quelle(cr, Rgb(120, 200, 130), 0.9);
  cairo_stroke(cr);

  cairo_destroy(cr);
  return s;
}

void Wort(std::string& b, uint32_t w, int bytes) {
  for (int i = 0; i < bytes; ++i) b += char((w >> (8 * i)) & 0xFF);
}

}  // namespace

void SchreibeSymbol(const std::string& pfad, int n) {
  cairo_surface_t* s = ZeichneSymbol(n);
  kunst::SchreibePng(pfad, s);
  cairo_surface_destroy(s);
}

void SchreibeSymbolBmp(const std::string& pfad, int n) {
  cairo_surface_t* s = ZeichneSymbol(n);
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int zeile = cairo_image_surface_get_stride(s);
  const uint32_t groesse = uint32_t(4 * n * n);
  std::string b = "BM";
  Wort(b, 54 + groesse, 4);
  Wort(b, 0, 4);
  Wort(b, 54, 4);
  Wort(b, 40, 4);  // BITMAPINFOHEADER: 32 bits, BI_RGB, the fourth byte the alpha
  Wort(b, uint32_t(n), 4);
  Wort(b, uint32_t(n), 4);  // bottom-up
  Wort(b, 1, 2);
  Wort(b, 32, 2);
  Wort(b, 0, 4);
  Wort(b, groesse, 4);
  Wort(b, 2835, 4);
  Wort(b, 2835, 4);
  Wort(b, 0, 4);
  Wort(b, 0, 4);
  for (int y = n - 1; y >= 0; --y) {
    const uint32_t* p = reinterpret_cast<const uint32_t*>(d + y * zeile);
    for (int x = 0; x < n; ++x) {
      // cairo keeps the colour multiplied by the alpha; the file does not.
      const uint32_t v = p[x], a = v >> 24;
      auto kanal = [&](int sh) { return a ? std::min<uint32_t>(255, (((v >> sh) & 0xFF) * 255 + a / 2) / a) : 0; };
      Wort(b, kanal(0) | kanal(8) << 8 | kanal(16) << 16 | a << 24, 4);
    }
  }
  cairo_surface_destroy(s);
  std::ofstream f(pfad, std::ios::binary);
  f << b;
  if (!f) throw std::runtime_error("cannot write " + pfad);
}

}  // namespace figuren
