// The sprite-sheet catalogue: (re)creates every sheet from its embedded
// bitmap, derives the menu runners' path mask and colour ramps from the
// runner picture, and places the 50 runners.
#include <cmath>

#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "ui/Laeufer.h"
#include "app/Zahlen.h"

namespace {

// Ties a sheet's member in Katalog to its resource name. The pointer to member lets one table
// drive both the release and the creation of the sheets.
struct Blatt {
  dd::SurfacePtr Katalog::*flaeche;
  const char* ressource;
};

// In creation order.
constexpr Blatt Blaetter[] = {
    {&Katalog::TextZeile, "temptxt.bmp"},       {&Katalog::AstronautBild, "Astronaut.bmp"},
    {&Katalog::BodenBild, "boden.bmp"},         {&Katalog::FeuerBild, "feuer.bmp"},
    {&Katalog::AutoBild, "auto.bmp"},           {&Katalog::Rad1Bild, "rad1.bmp"},
    {&Katalog::Rad2Bild, "rad2.bmp"},           {&Katalog::KanoneBild, "kanone.bmp"},
    {&Katalog::Feind1Bild, "feind1.bmp"},       {&Katalog::ExplosionBild, "explosion.bmp"},
    {&Katalog::BombeBild, "bombe.bmp"},         {&Katalog::StationBild, "startion.bmp"},
    {&Katalog::AnzeigeBild, "anzeige.bmp"},     {&Katalog::BergeBild, "berge.bmp"},
    {&Katalog::MenueBild, "Menue.bmp"},         {&Katalog::LaeuferBild, "MenueLaeufer.bmp"},
    {&Katalog::GalaxyBild, "galaxy.bmp"},       {&Katalog::PointerBild, "pointer.bmp"},
    {&Katalog::SchriftBild, "SchriftSatz.bmp"},
};

}  // namespace

void Spielfenster::SurfacesFreigeben() {
  for (const Blatt& b : Blaetter) (katalog.*b.flaeche).reset();
}

// Releases the old sheets, then loads, reads and places in that order, because the mask comes from
// the runner sheet and the placing needs the mask. The first failure skips everything after it,
// the runners included.
void Spielfenster::InitSurfaces() {
  SurfacesFreigeben();
  try {
    if (!katalog.DirectDraw) throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "keine Anzeige");
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS;
    desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
    for (const Blatt& b : Blaetter) {
      // A reference into the catalogue, so each sheet is in place as soon as it is made.
      dd::SurfacePtr& s = katalog.*b.flaeche;
      Pruefe(katalog.DirectDraw->CreateSurfaceFromResource("", b.ressource, desc, s), b.ressource);
      // Keyed copies leave out pixels of value 0; opaque copies ignore the key.
      Pruefe(s->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
    }

    Pruefe(katalog.LaeuferBild->Lock(&GanzesBild, dd::DDLOCK_READONLY), "Lock");
    try {
      // Clears the margin too: the loop below fills only indices 1..640 and 1..480, so a neighbour
      // test at the picture's edge reads false.
      for (auto& spalte : laeufer.LaeuferMaske) spalte.fill(false);
      // The top left pixel defines the path colour, so it always counts as path itself.
      const uint32_t pfad = katalog.LaeuferBild->GetLockedPixel(0, 0);
      for (int32_t x = 0; x < win::BildBreite; ++x)
        for (int32_t y = 0; y < win::BildHoehe; ++y)
          laeufer.LaeuferMaske[x + 1][y + 1] = katalog.LaeuferBild->GetLockedPixel(x, y) == pfad;
      for (int32_t k = 1; k <= 64; ++k) {
        laeufer.LaeuferFarben[k][1] = katalog.LaeuferBild->GetLockedPixel(k, 2);
        laeufer.LaeuferFarben[k][2] = katalog.LaeuferBild->GetLockedPixel(k, 4);
        laeufer.LaeuferFarben[k][3] = katalog.LaeuferBild->GetLockedPixel(k, 6);
      }
    } catch (...) {
      katalog.LaeuferBild->Unlock();
      throw;
    }
    // Stands outside the try, so a failing Unlock is not followed by a second one.
    Pruefe(katalog.LaeuferBild->Unlock(), "Unlock");

    for (int32_t k = 1; k <= 50; ++k) {
      // Rounding gives 0..639: 0.5 * 639 = 319.5 becomes 320.
      const int32_t x = Gerundet(double(Rnd()) * (win::BildBreite - 1));
      int32_t y = Gerundet(double(Rnd()) * (win::BildHoehe - 1));
      laeufer.LaeuferX[k][0] = x;
      laeufer.LaeuferY[k][0] = y;
      // Drop onto the first path pixel at or below the start; a picture
      // without a frame line leaves the runner on its bottom row.
      while (!laeufer.Maske(x, y) && y < win::BildHoehe - 1) ++y;
      // The last match wins: up beats down, down beats left, left beats right. A corner open to
      // the right and downwards starts with (0, 1).
      if (laeufer.Maske(x + 1, y)) laeufer.LaeuferDX[k] = 1, laeufer.LaeuferDY[k] = 0;
      if (laeufer.Maske(x - 1, y)) laeufer.LaeuferDX[k] = -1, laeufer.LaeuferDY[k] = 0;
      if (laeufer.Maske(x, y + 1)) laeufer.LaeuferDX[k] = 0, laeufer.LaeuferDY[k] = 1;
      if (laeufer.Maske(x, y - 1)) laeufer.LaeuferDX[k] = 0, laeufer.LaeuferDY[k] = -1;
      // The whole trail starts on one pixel, so no point keeps a position from an earlier call.
      for (int32_t t = 0; t <= 63; ++t) {
        laeufer.LaeuferX[k][t] = x;
        laeufer.LaeuferY[k][t] = y;
      }
    }
  } catch (const Fehlschlag& f) {
    // The sheets made so far stay usable; later copies from absent ones fail.
    Einmal("Bildkatalog unvollständig", f);
  }
}
