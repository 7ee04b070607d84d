// The sprite-sheet catalogue: (re)creates every sheet from its embedded
// bitmap, derives the menu runners' path mask and colour ramps from the
// runner picture, and places the 50 runners.
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

struct Blatt {
  dd::SurfacePtr Spielfenster::*flaeche;
  const char* ressource;
};

// In creation order.
constexpr Blatt Katalog[] = {
    {&Spielfenster::TextZeile, "temptxt.bmp"},     {&Spielfenster::AstronautBild, "Astronaut.bmp"},
    {&Spielfenster::BodenBild, "boden.bmp"},       {&Spielfenster::FeuerBild, "feuer.bmp"},
    {&Spielfenster::AutoBild, "auto.bmp"},         {&Spielfenster::Rad1Bild, "rad1.bmp"},
    {&Spielfenster::Rad2Bild, "rad2.bmp"},         {&Spielfenster::KanoneBild, "kanone.bmp"},
    {&Spielfenster::Feind1Bild, "feind1.bmp"},     {&Spielfenster::ExplosionBild, "explosion.bmp"},
    {&Spielfenster::BombeBild, "bombe.bmp"},       {&Spielfenster::StationBild, "startion.bmp"},
    {&Spielfenster::AnzeigeBild, "anzeige.bmp"},   {&Spielfenster::BergeBild, "berge.bmp"},
    {&Spielfenster::MenueBild, "Menue.bmp"},       {&Spielfenster::LaeuferBild, "MenueLaeufer.bmp"},
    {&Spielfenster::GalaxyBild, "galaxy.bmp"},     {&Spielfenster::PointerBild, "pointer.bmp"},
    {&Spielfenster::SchriftBild, "SchriftSatz.bmp"},
};

}  // namespace

void Spielfenster::SurfacesFreigeben() {
  for (const Blatt& b : Katalog) (this->*b.flaeche).reset();
}

void Spielfenster::InitSurfaces() {
  SurfacesFreigeben();
  try {
    if (!DirectDraw) throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "no display");
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS;
    desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
    for (const Blatt& b : Katalog) {
      dd::SurfacePtr& s = this->*b.flaeche;
      Pruefe(DirectDraw->CreateSurfaceFromResource("", b.ressource, desc, s), b.ressource);
      Pruefe(s->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
    }

    Pruefe(LaeuferBild->Lock(&GanzesBild, dd::DDLOCK_READONLY), "Lock");
    try {
      for (auto& spalte : LaeuferMaske) spalte.fill(false);
      const uint32_t pfad = LaeuferBild->GetLockedPixel(0, 0);
      for (int32_t x = 0; x < win::BildBreite; ++x)
        for (int32_t y = 0; y < win::BildHoehe; ++y)
          LaeuferMaske[x + 1][y + 1] = LaeuferBild->GetLockedPixel(x, y) == pfad;
      for (int32_t k = 1; k <= 64; ++k) {
        LaeuferFarben[k][1] = LaeuferBild->GetLockedPixel(k, 2);
        LaeuferFarben[k][2] = LaeuferBild->GetLockedPixel(k, 4);
        LaeuferFarben[k][3] = LaeuferBild->GetLockedPixel(k, 6);
      }
    } catch (...) {
      LaeuferBild->Unlock();
      throw;
    }
    Pruefe(LaeuferBild->Unlock(), "Unlock");

    for (int32_t k = 1; k <= 50; ++k) {
      const int32_t x = Gerundet(double(Rnd()) * (win::BildBreite - 1));
      int32_t y = Gerundet(double(Rnd()) * (win::BildHoehe - 1));
      LaeuferX[k][0] = x;
      LaeuferY[k][0] = y;
      // Drop onto the first path pixel at or below the start; a picture
      // without a frame line leaves the runner on its bottom row.
      while (!Maske(x, y) && y < win::BildHoehe - 1) ++y;
      if (Maske(x + 1, y)) LaeuferDX[k] = 1, LaeuferDY[k] = 0;
      if (Maske(x - 1, y)) LaeuferDX[k] = -1, LaeuferDY[k] = 0;
      if (Maske(x, y + 1)) LaeuferDX[k] = 0, LaeuferDY[k] = 1;
      if (Maske(x, y - 1)) LaeuferDX[k] = 0, LaeuferDY[k] = -1;
      for (int32_t t = 0; t <= 63; ++t) {
        LaeuferX[k][t] = x;
        LaeuferY[k][t] = y;
      }
    }
  } catch (const Fehlschlag&) {
    // The sheets made so far stay usable; later copies from absent ones fail.
  }
}
