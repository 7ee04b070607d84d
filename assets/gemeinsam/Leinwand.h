// Shared pieces of the art tools: a cairo canvas that becomes a hard-edged
// 24-bit BMP (every pixel fully sprite or exact black), BMP reading and
// writing, and the colour rule that keeps sprite pixels away from the key.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kunst {

// A 24-bit picture, top row first, 3 bytes (r, g, b) per pixel.
struct Bild {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  Bild() = default;
  Bild(int breite, int hoehe) : w(breite), h(hoehe), rgb(size_t(breite) * hoehe * 3, 0) {}
  uint8_t* at(int x, int y) { return &rgb[(size_t(y) * w + x) * 3]; }
  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

// True when the colour becomes pixel value 0 in RGB565 (the colour key).
inline bool WirdSchwarz(uint8_t r, uint8_t g, uint8_t b) { return r < 8 && g < 4 && b < 8; }

// A cairo ARGB32 canvas of the given size, cleared to transparent.
struct Leinwand {
  cairo_surface_t* flaeche = nullptr;
  cairo_t* cr = nullptr;
  int w, h;
  Leinwand(int breite, int hoehe);
  ~Leinwand();
  Leinwand(const Leinwand&) = delete;
  Leinwand& operator=(const Leinwand&) = delete;
  // Hard edges: alpha >= schwelle becomes the un-premultiplied colour (lifted
  // off the key where it would turn black), anything else exact black.
  Bild AlsBild(int schwelle = 128) const;
};

// Hard edges as AlsBild, but fully opaque: the colour as it shows on black,
// lifted off the key where it would turn black (pictures copied unkeyed).
Bild Deckend(const Leinwand& l);

// Copies the rectangle (qx, qy, w, h) of quelle to (zx, zy) of ziel, clipped
// to both pictures; with schluessel, black source pixels are left out (a
// colour-keyed copy, as the game makes them).
void Kopiere(Bild& ziel, int zx, int zy, const Bild& quelle, int qx, int qy, int w, int h,
             bool schluessel = false);
// Copies the whole of quelle to (x, y) of ziel.
void Einsetzen(Bild& ziel, const Bild& quelle, int x, int y);
// Every pixel that would become the key but is not exact black becomes
// exact black (pictures on black that fade out softly).
void Saeubern(Bild& b);
// Every such pixel becomes the darkest visible grey instead (hard-edged
// pictures whose dark parts must stay opaque).
void Anheben(Bild& b);

// The picture as a cairo RGB24 surface (the caller destroys it), and placed
// on a canvas at (x, y).
cairo_surface_t* AlsFlaeche(const Bild& b);
void Malen(cairo_t* cr, const Bild& b, double x, double y);

void SchreibeBmp(const std::string& pfad, const Bild& b);  // throws on failure
Bild LeseBmp(const std::string& pfad);                      // 24-bit only; throws on failure
void SchreibePng(const std::string& pfad, const Bild& b, int vergroesserung = 1);
void SchreibePng(const std::string& pfad, cairo_surface_t* s);  // with its alpha

}  // namespace kunst
