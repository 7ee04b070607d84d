// The sprite sheets of the round: one function per sheet (or group of sheets
// that the scene puts together), each returning the finished picture at the
// sheet's exact size. Where pieces meet in the scene, the geometry they
// share is spelled out here, so every sheet and the preview agree on it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "Leinwand.h"
#include "Malen.h"
#include "Sprache.h"

namespace figuren {

using namespace kunst;

// --- the truck, drawn facing right in the 150 x 58 body image ------------
// (the left-facing images are exact mirrors: every offset of the scene is
// mirrored in the body's 150-pixel width)
constexpr double Rad1X = 23, Rad1Y = 35, Rad1R = 22;  // rear wheel, 44 x 44 at (1, 13)
constexpr double Rad2X = 117, Rad2Y = 38, Rad2R = 19;  // front wheel, 38 x 38 at (98, 19)
constexpr int KanoneX = 55, KanoneY = -48;            // cannon frame relative to the body
// The barrel's pivot in the cannon frame for elevation step k: 42 px above
// the truck's centre line and k/2 px behind its centre (where the shells'
// line starts), at pixel centres.
inline double DrehpunktX(int k) { return 75.0 - KanoneX - k / 2.0 + 0.5; }
constexpr double DrehpunktY = 33.5;
constexpr double LaufLaenge = 40;  // pivot to muzzle
constexpr int BettX = 35;          // the bomb rides centred 40 px behind the centre

struct Truck {
  kunst::Bild aufbau;  // auto.bmp 300 x 58
  kunst::Bild rad1;    // rad1.bmp 44 x 528
  kunst::Bild rad2;    // rad2.bmp 38 x 456
  kunst::Bild kanone;  // kanone.bmp 128 x 528
};
Truck ZeichneTruck();

kunst::Bild ZeichneAstronaut();   // Astronaut.bmp 108 x 300
kunst::Bild ZeichneBoden();       // boden.bmp 150 x 20
kunst::Bild ZeichneFeuer();       // feuer.bmp 90 x 60
kunst::Bild ZeichneFeinde();      // feind1.bmp 300 x 550
kunst::Bild ZeichneExplosion();   // explosion.bmp 100 x 800
kunst::Bild ZeichneBombe();       // bombe.bmp 100 x 50
kunst::Bild ZeichneStation();     // startion.bmp 130 x 249
kunst::Bild ZeichneAnzeige(Sprache s);  // anzeige.bmp 507 x 103, its gauge labels in the language s

// A layered flame from its root at (x, y), blowing in direction richtung
// (radians, 0 = +x): the jet pack's, the rocket's and the lander's.
void Flamme(cairo_t* cr, double x, double y, double richtung, double laenge, double breite,
            uint64_t saat);

// The application icon as square PNGs with transparency, n x n pixels.
void SchreibeSymbol(const std::string& pfad, int n);
// The same as a 32-bit BMP with its alpha (the window's icon, embedded).
void SchreibeSymbolBmp(const std::string& pfad, int n);

// Lamp offsets of the ring gauges (index 1..24 the lamps, 25 and 26 the
// arrows) from the gauge's top-left corner, as the status display uses them.
extern const int RingX[27];
extern const int RingY[27];

}  // namespace figuren
