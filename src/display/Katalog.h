// The catalogue of surfaces: the display objects and every sprite sheet,
// made by InitSurfaces and let go by SurfacesFreigeben.
#pragma once

#include <memory>

#include "platform/DirectDraw.h"

struct Katalog {
  std::unique_ptr<dd::DirectDraw> DirectDraw;
  dd::SurfacePtr Primaerflaeche, BackBuffer, StartBild;
  dd::SurfacePtr AstronautBild, BodenBild, FeuerBild, AutoBild, Rad1Bild, Rad2Bild, KanoneBild, Feind1Bild,
      ExplosionBild, BombeBild, StationBild, AnzeigeBild, BergeBild, GalaxyBild, MenueBild, LaeuferBild, PointerBild,
      SchriftBild, TextZeile;
};
