/*
 * Carries pictures between cairo, memory and BMP or PNG files. A Leinwand owns a surface and the
 * context that draws on it; AlsBild and Deckend read the finished pixels out into a Bild. From
 * there on exact black stands for transparent, so both readers and Anheben lift near-black colours
 * to 8, while Saeubern drops them to 0. AlsFlaeche leads back to cairo, for Malen and the
 * magnified PNG. Cairo must be flushed before its bytes are touched directly and told with
 * mark_dirty after they were written.
 */
#include "Leinwand.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace kunst {

Leinwand::Leinwand(int breite, int hoehe) : w(breite), h(hoehe) {
  flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(flaeche);
}

// Cairo counts references and the context holds one on the surface, so both calls are needed.
// Copying is deleted because two owners would release the same pointers.
Leinwand::~Leinwand() {
  cairo_destroy(cr);
  cairo_surface_destroy(flaeche);
}

Bild Leinwand::AlsBild(int schwelle) const {
  cairo_surface_flush(flaeche);
  Bild b(w, h);
  const unsigned char* daten = cairo_image_surface_get_data(flaeche);
  // The stride is in bytes and may be more than w * 4, so rows are found through it.
  const int stride = cairo_image_surface_get_stride(flaeche);
  for (int y = 0; y < h; ++y) {
    const uint32_t* zeile = reinterpret_cast<const uint32_t*>(daten + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = zeile[x];
      const int a = p >> 24;
      uint8_t* ziel = b.at(x, y);
      // The test for a == 0 matters when schwelle is 0 or less: it keeps the divisions below from
      // dividing by zero. Skipped pixels keep the black that Bild starts with.
      if (a < schwelle || a == 0) continue;  // exact black: transparent
      // Un-premultiply so the edge pixel keeps the sprite's own colour.
      int r = (((p >> 16) & 0xff) * 255 + a / 2) / a;
      // Adding a / 2 rounds to nearest: with a = 128 a stored 64 gives (16320 + 64) / 128 = 128.
      int g = (((p >> 8) & 0xff) * 255 + a / 2) / a;
      int bl = ((p & 0xff) * 255 + a / 2) / a;
      r = r > 255 ? 255 : r;
      g = g > 255 ? 255 : g;
      bl = bl > 255 ? 255 : bl;
      // All three channels must be low: (7, 3, 7) is lifted, (7, 4, 7) stays as it is.
      if (WirdSchwarz(uint8_t(r), uint8_t(g), uint8_t(bl))) {
        r = 8;  // the darkest colour that stays visible through the key
        g = 8;
        bl = 8;
      }
      ziel[0] = uint8_t(r);
      ziel[1] = uint8_t(g);
      ziel[2] = uint8_t(bl);
    }
  }
  return b;
}

// Ignores alpha, since a premultiplied channel already is the colour blended over black:
// half-transparent white is stored as about 128 and comes out mid-grey.
Bild Deckend(const Leinwand& l) {
  cairo_surface_flush(l.flaeche);
  Bild b(l.w, l.h);
  const unsigned char* d = cairo_image_surface_get_data(l.flaeche);
  const int stride = cairo_image_surface_get_stride(l.flaeche);
  for (int y = 0; y < l.h; ++y) {
    const uint32_t* z = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < l.w; ++x) {
      // Premultiplied over black: the colour as it shows on a black ground.
      uint8_t* p = b.at(x, y);
      p[0] = uint8_t(z[x] >> 16);
      p[1] = uint8_t(z[x] >> 8);
      p[2] = uint8_t(z[x]);
    }
  }
  // Runs over untouched pixels too, so transparent areas become (8, 8, 8) and no key colour
  // remains.
  for (uint8_t* p = b.rgb.data(); p < b.rgb.data() + b.rgb.size(); p += 3)
    if (WirdSchwarz(p[0], p[1], p[2])) p[0] = p[1] = p[2] = 8;
  return b;
}

void Kopiere(Bild& ziel, int zx, int zy, const Bild& quelle, int qx, int qy, int w, int h, bool schluessel) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int tx = zx + x, ty = zy + y, sx = qx + x, sy = qy + y;
      // Tested per pixel, so a partly outside rectangle keeps its alignment: zx = -2 drops two
      // columns and the third lands at 0.
      if (tx < 0 || ty < 0 || tx >= ziel.w || ty >= ziel.h || sx < 0 || sy < 0 || sx >= quelle.w || sy >= quelle.h)
        continue;
      const uint8_t* s = quelle.at(sx, sy);
      // Only exact black counts as key here; (0, 0, 1) is still copied.
      if (schluessel && !s[0] && !s[1] && !s[2]) continue;
      uint8_t* d = ziel.at(tx, ty);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
}

void Einsetzen(Bild& ziel, const Bild& quelle, int x, int y) { Kopiere(ziel, x, y, quelle, 0, 0, quelle.w, quelle.h); }

void Saeubern(Bild& b) {
  for (uint8_t* p = b.rgb.data(); p < b.rgb.data() + b.rgb.size(); p += 3)
    if (WirdSchwarz(p[0], p[1], p[2])) p[0] = p[1] = p[2] = 0;
}

void Anheben(Bild& b) {
  // Exact black is passed over so that the transparent ground survives; Deckend lifts it as well.
  for (uint8_t* p = b.rgb.data(); p < b.rgb.data() + b.rgb.size(); p += 3)
    if ((p[0] || p[1] || p[2]) && WirdSchwarz(p[0], p[1], p[2])) p[0] = p[1] = p[2] = 8;
}

cairo_surface_t* AlsFlaeche(const Bild& b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.w, b.h);
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < b.h; ++y) {
    uint32_t* z = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < b.w; ++x) {
      const uint8_t* p = b.at(x, y);
      // RGB24 still uses 32 bits per pixel; black becomes opaque black, without any keying.
      z[x] = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void Malen(cairo_t* cr, const Bild& b, double x, double y) {
  cairo_surface_t* s = AlsFlaeche(b);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  // The context keeps its own reference to s as its current source, so this only gives up ours.
  cairo_surface_destroy(s);
}

static void Schreibe32(std::ofstream& f, uint32_t v) {
  // Shifts put the low byte first, as BMP wants, whatever the host's byte order.
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  f.write(b, 4);
}
static void Schreibe16(std::ofstream& f, uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  f.write(b, 2);
}

void SchreibeBmp(const std::string& pfad, const Bild& b) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + pfad);
  // BMP rows are padded to a multiple of 4 bytes: w = 5 needs 15, and (15 + 3) & ~3 = 16.
  const uint32_t zeile = uint32_t((b.w * 3 + 3) & ~3);
  const uint32_t groesse = zeile * uint32_t(b.h);
  f.write("BM", 2);
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels follow directly.
  Schreibe32(f, 54 + groesse);
  Schreibe32(f, 0);
  Schreibe32(f, 54);
  Schreibe32(f, 40);
  Schreibe32(f, uint32_t(b.w));
  Schreibe32(f, uint32_t(b.h));  // positive: rows bottom-up
  Schreibe16(f, 1);
  Schreibe16(f, 24);
  Schreibe32(f, 0);
  Schreibe32(f, groesse);
  Schreibe32(f, 2835);
  Schreibe32(f, 2835);
  Schreibe32(f, 0);
  Schreibe32(f, 0);
  std::vector<char> puffer(zeile, 0);
  for (int y = b.h - 1; y >= 0; --y) {
    for (int x = 0; x < b.w; ++x) {
      const uint8_t* p = b.at(x, y);
      // BMP stores b, g, r. The padding after the last pixel stays 0 from the buffer's set-up.
      puffer[size_t(x) * 3 + 0] = char(p[2]);
      puffer[size_t(x) * 3 + 1] = char(p[1]);
      puffer[size_t(x) * 3 + 2] = char(p[0]);
    }
    f.write(puffer.data(), zeile);
  }
  if (!f) throw std::runtime_error("cannot write " + pfad);
}

Bild LeseBmp(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + pfad);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
  // The size test comes first, so the header bytes read here and through u32 below exist.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || (d[28] | d[29] << 8) != 24)
    throw std::runtime_error("not a 24-bit BMP: " + pfad);
  const uint32_t start = u32(10);
  const int w = int(u32(18));
  // A negative height marks rows stored top-down; a positive one means bottom-up.
  const int h = int(int32_t(u32(22)));
  const int hh = h < 0 ? -h : h;
  const size_t zeile = size_t((w * 3 + 3) & ~3);
  if (d.size() < start + zeile * hh) throw std::runtime_error("short BMP: " + pfad);
  Bild b(w, hh);
  for (int y = 0; y < hh; ++y) {
    // Bild wants the top row first: with h = 10, row 0 comes from stored row 9.
    const int quelle = h > 0 ? hh - 1 - y : y;
    const uint8_t* z = &d[start + zeile * quelle];
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.at(x, y);
      p[0] = z[x * 3 + 2];
      p[1] = z[x * 3 + 1];
      p[2] = z[x * 3 + 0];
    }
  }
  return b;
}

void SchreibePng(const std::string& pfad, const Bild& b, int v) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.w * v, b.h * v);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, v, v);
  cairo_surface_t* q = AlsFlaeche(b);
  cairo_set_source_surface(cr, q, 0, 0);
  // The filter belongs to the current source, so it must be set after the source; NEAREST keeps
  // each pixel a hard v x v block.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(q);
  SchreibePng(pfad, s);
  cairo_surface_destroy(s);
}

void SchreibePng(const std::string& pfad, cairo_surface_t* s) {
  cairo_surface_flush(s);
  if (cairo_surface_write_to_png(s, pfad.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + pfad);
}

}  // namespace kunst
