// The display layer's contracts: copies that do not fit fail and copy
// nothing (never clipped), colour-key ranges, black is 0, fills, per-pixel
// access under a lock, the flip, the lost state while the window has lost the
// screen, bitmap resources found without regard to case, and the blit log.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "platform/Ereignisse.h"
#include "display/Katalog.h"

namespace {

using dd::RECT;

// A checksum of a surface's pixels.
uint64_t Summe(const dd::Surface& s) {
  // Each pixel is XORed in and then multiplied, so the order of pixels counts as well as their
  // values. Rows step by Abstand() but stop at Breite(), so padding behind a row never enters the
  // sum.
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < s.Hoehe(); ++y)
    for (int32_t x = 0; x < s.Breite(); ++x) h = (h ^ s.Pixel()[y * s.Abstand() + x]) * 1099511628211ull;
  return h;
}

// No bounds check: x and y must lie inside the surface. Abstand() counts pixels here, not bytes.
uint16_t Px(const dd::Surface& s, int32_t x, int32_t y) { return s.Pixel()[y * s.Abstand() + x]; }

// Fixture with a running game window, the test sheet loaded as blatt, and a back buffer filled
// with one known value.
class Display : public tu::Test {
 protected:
  void SetUp() override {
    // 40 x 30 sheet: a gradient that is never black, with a black frame
    // column at x = 0 and a near-black pixel at (1, 1).
    u.Bitmap("blatt.bmp", 40, 30, [](int32_t x, int32_t y) {
      if (x == 0) return tu::RGB{0, 0, 0};
      if (x == 1 && y == 1) return tu::RGB{0, 0, 8};  // RGB565 value 1
      // At x = 39 and y = 29 this gives 203 and 236, so neither channel wraps past 255. Blue stays
      // 200, which keeps these pixels away from black.
      return tu::RGB{uint8_t(8 + x * 5), uint8_t(4 + y * 8), 200};
    });
    p = u.Spiel();
    Laden("blatt.bmp", blatt);
    // An ASSERT inside Laden only leaves Laden, so the result is checked again here to keep the
    // tests from running with a null sheet.
    ASSERT_TRUE(blatt);
    // 0x1234 serves as the untouched background. Its low five bits are 20, while the sheet's
    // pixels have 25, 0 or 1 there, so no copied pixel can be mistaken for it.
    ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0x1234), dd::DD_OK);
  }

  // Stays a void function because the ASSERT macros return without a value. On failure s may still
  // be null.
  void Laden(const char* name, dd::SurfacePtr& s) {
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS;
    desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
    ASSERT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", name, desc, s), dd::DD_OK) << name;
  }

  std::unique_ptr<Spielfenster> p;
  dd::SurfacePtr blatt;
};

TEST_F(Display, CopiesThatDoNotFitFailAndCopyNothing) {
  constexpr int32_t maxi = std::numeric_limits<int32_t>::max();
  constexpr int32_t mini = std::numeric_limits<int32_t>::min();
  struct Fall {
    const char* was;
    int32_t x, y;
    RECT r;
  };
  // The sheet is 40 x 30 and the screen 640 x 480. The eight plain edge cases miss by exactly one
  // pixel, for example 631 + 10 = 641. The extreme ones would wrap in 32-bit sums: maxi - 2 + 10
  // turns negative and could pass a naive comparison.
  const std::vector<Fall> faelle = {
      {"source left of the sheet", 10, 10, {-1, 0, 10, 10}},
      {"source above the sheet", 10, 10, {0, -1, 10, 10}},
      {"source past the right edge", 10, 10, {31, 0, 41, 10}},
      {"source past the bottom", 10, 10, {0, 21, 10, 31}},
      {"empty source", 10, 10, {5, 5, 5, 15}},
      {"inverted source", 10, 10, {15, 5, 5, 15}},
      {"destination left of the screen", -1, 10, {0, 0, 10, 10}},
      {"destination above the screen", 10, -1, {0, 0, 10, 10}},
      {"destination past the right edge", 631, 10, {0, 0, 10, 10}},
      {"destination past the bottom", 10, 471, {0, 0, 10, 10}},
      {"destination overflowing", maxi - 2, 10, {0, 0, 10, 10}},
      {"destination far left", mini, 10, {0, 0, 10, 10}},
      {"source overflowing", 10, 10, {mini, 0, maxi, 10}},
  };
  const uint64_t vorher = Summe(*p->katalog.BackBuffer);
  // Switched on after SetUp's fill, so the log holds just what this test does.
  u.ProtokollAn();
  for (const Fall& f : faelle) {
    // Plain and colour-keyed copies must both refuse, so the 13 cases make 26 attempts against one
    // checksum.
    for (uint32_t flags : {dd::DDBLTFAST_WAIT, dd::DDBLTFAST_WAIT | dd::DDBLTFAST_SRCCOLORKEY}) {
      EXPECT_NE(p->katalog.BackBuffer->BltFast(f.x, f.y, blatt.get(), f.r, flags), dd::DD_OK) << f.was;
    }
  }
  EXPECT_NE(p->katalog.BackBuffer->BltFast(0, 0, nullptr, RECT{0, 0, 1, 1}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  EXPECT_EQ(Summe(*p->katalog.BackBuffer), vorher);
  // A refused copy leaves no entry in the log either.
  EXPECT_TRUE(u.protokoll.empty());

  // The largest copies that do fit, flush with every edge.
  EXPECT_EQ(p->katalog.BackBuffer->BltFast(600, 450, blatt.get(), RECT{0, 0, 40, 30}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  // Right and bottom are exclusive, so this rectangle is the sheet's single last pixel, (39, 29).
  EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), RECT{39, 29, 40, 30}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  // The first copy ends here: 600 + 39 = 639 and 450 + 29 = 479.
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 639, 479), Px(*blatt, 39, 29));
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 0, 0), Px(*blatt, 39, 29));
  // Must be an ASSERT, since entry 0 is read next.
  ASSERT_EQ(u.protokoll.size(), 2u);
  const dd::BlitEintrag& e = u.protokoll[0];
  EXPECT_EQ(e.art, dd::BlitEintrag::Art::Kopie);
  EXPECT_EQ(e.ziel, "BackBuffer");
  EXPECT_EQ(e.quelle, "blatt.bmp");
  EXPECT_EQ(std::vector<int32_t>({e.x, e.y, e.w, e.h, e.qx, e.qy}), std::vector<int32_t>({600, 450, 40, 30, 0, 0}));
  EXPECT_FALSE(e.schluessel);
}

TEST_F(Display, ColourKeySkipsItsRangeOnlyWithTheFlag) {
  const RECT ganz{0, 0, 40, 30};
  // Without a key set, the flag copies everything.
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), ganz, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  // Column 0 of the sheet is black; reading 0 instead of the 0x1234 background shows that black
  // was really written.
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 0, 5), 0);

  // Low and high are both 0, so the key covers just that one value.
  ASSERT_EQ(blatt->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  // The earlier copy left its pixels behind; without a fresh fill a skipped pixel could not be
  // told from a copied one.
  ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0x1234), dd::DD_OK);
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(100, 100, blatt.get(), ganz, dd::DDBLTFAST_SRCCOLORKEY | dd::DDBLTFAST_WAIT),
            dd::DD_OK);
  for (int32_t y = 0; y < 30; ++y) EXPECT_EQ(Px(*p->katalog.BackBuffer, 100, 100 + y), 0x1234) << "black is skipped";
  // Sheet pixel (1, 1) has blue 8, which becomes 8 >> 3 = 1. It sits directly above the key and
  // must be copied.
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 101, 101), 1) << "value 1 is not the key";
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 120, 110), Px(*blatt, 20, 10));

  // Without the flag the key is ignored.
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(200, 100, blatt.get(), ganz, dd::DDBLTFAST_WAIT), dd::DD_OK);
  EXPECT_EQ(Px(*p->katalog.BackBuffer, 200, 105), 0);

  // A range: everything from low to high inclusive is skipped.
  const uint16_t lo = Px(*blatt, 10, 0), hi = Px(*blatt, 10, 3);
  // Red 58 and blue 200 give 7 and 25 in both pixels; green 4 and 28 give 1 and 7. So lo is 0x3839
  // and hi is 0x38F9. Column 11 has red 63, also 7, so columns 10 and 11 of rows 0 to 3 fall in
  // the range: eight pixels.
  ASSERT_LT(lo, hi);
  // Replaces the key of 0 set above, so the black column is copied again.
  ASSERT_EQ(blatt->SetColorKey(dd::DDCKEY_SRCBLT, lo, hi), dd::DD_OK);
  ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0x1234), dd::DD_OK);
  // Copied to (0, 0) so that sheet and screen coordinates agree in the loop below.
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), ganz, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      const uint16_t q = Px(*blatt, x, y);
      EXPECT_EQ(Px(*p->katalog.BackBuffer, x, y), (q >= lo && q <= hi) ? 0x1234 : q) << x << "," << y;
    }
  EXPECT_NE(blatt->SetColorKey(4, 0, 0), dd::DD_OK) << "only the source key exists";
}

TEST_F(Display, BitmapsAreRgb565WithBlackZeroFoundByAnyCase) {
  u.Bitmap("Farben.BMP", 4, 2, [](int32_t x, int32_t y) {
    const tu::RGB f[2][4] = {{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}},
                             {{0, 0, 255}, {7, 3, 7}, {8, 4, 8}, {200, 100, 50}}};
    return f[y][x];
  });
  dd::SurfacePtr s;
  Laden("fArBeN.bmp", s);
  ASSERT_EQ(s->Breite(), 4);
  ASSERT_EQ(s->Hoehe(), 2);
  // Channels are cut, not rounded: (7, 3, 7) loses all its bits and becomes 0, while (8, 4, 8)
  // keeps one in each channel, 0x0800 + 0x0020 + 0x0001 = 0x0821.
  const std::vector<uint32_t> erwartet = {0, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0, 0x0821, dd::Surface::Farbe(200, 100, 50)};
  // i runs row by row: 5 is pixel (1, 1).
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Px(*s, i % 4, i / 4), erwartet[size_t(i)]) << i;
  EXPECT_EQ(dd::Surface::Farbe(200, 100, 50), (25u << 11) | (25u << 5) | 6u);

  // The program's own start picture is embedded; a registered one replaces it.
  dd::SurfacePtr start;
  Laden("START.BMP", start);
  EXPECT_EQ(start->Breite(), 640);
  EXPECT_EQ(start->Hoehe(), 480);
  u.Bitmap("start.bmp", 3, 3, [](int32_t, int32_t) { return tu::RGB{1, 2, 3}; });
  // The same pointer is passed in again, so a successful load replaces the 640 x 480 surface it
  // held.
  Laden("Start.bmp", start);
  EXPECT_EQ(start->Breite(), 3);

  // Missing or broken: fails, and the surface passed in is left as it was.
  dd::DDSURFACEDESC2 desc;
  desc.dwFlags = dd::DDSD_CAPS;
  desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  // A second pointer to the same surface; comparing it with s afterwards shows whether a failed
  // load touched its output.
  dd::SurfacePtr alt = s;
  EXPECT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", "fehlt.bmp", desc, alt), dd::DDERR_NOTFOUND);
  EXPECT_EQ(alt, s);
  std::vector<uint8_t> kaputt = tu::Bmp24(8, 8, [](int32_t, int32_t) { return tu::RGB{9, 9, 9}; });
  // A BMP starts with a 14-byte file header and then its info header, so 30 bytes end inside the
  // headers, before any pixel.
  kaputt.resize(30);
  dd::RegistriereRessource("kaputt.bmp", kaputt);
  EXPECT_NE(p->katalog.DirectDraw->CreateSurfaceFromResource("", "kaputt.bmp", desc, alt), dd::DD_OK);
  EXPECT_EQ(alt, s);
  dd::RegistriereRessource("leer.bmp", {});
  EXPECT_NE(p->katalog.DirectDraw->CreateSurfaceFromResource("", "leer.bmp", desc, alt), dd::DD_OK);
}

TEST_F(Display, FillsCoverTheirRectangleExactly) {
  u.ProtokollAn();
  ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0), dd::DD_OK);
  const RECT r{10, 20, 13, 22};
  // A surface holds 16-bit values: the bits above them are dropped, and both the pixels and the
  // log show 0xABCD.
  ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(&r, 0x1F0000 | 0xABCD), dd::DD_OK);
  int32_t gefuellt = 0;
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) {
      const bool drin = x >= 10 && x < 13 && y >= 20 && y < 22;
      gefuellt += drin;
      EXPECT_EQ(Px(*p->katalog.BackBuffer, x, y), drin ? 0xABCD : 0) << x << "," << y;
    }
  // 13 - 10 = 3 columns by 22 - 20 = 2 rows, since right and bottom are exclusive.
  EXPECT_EQ(gefuellt, 6);
  // One pixel too far left, right and below, then a rectangle of zero width.
  for (const RECT& schlecht : {RECT{-1, 0, 5, 5}, RECT{0, 0, 641, 5}, RECT{0, 475, 5, 481}, RECT{5, 5, 5, 6}}) {
    EXPECT_EQ(p->katalog.BackBuffer->BltColorFill(&schlecht, 7), dd::DDERR_INVALIDRECT);
  }
  // The two successful fills; the four refused ones are not logged.
  ASSERT_EQ(u.protokoll.size(), 2u);
  EXPECT_EQ(u.protokoll[1].art, dd::BlitEintrag::Art::Fuellung);
  EXPECT_EQ(std::vector<int32_t>({u.protokoll[1].x, u.protokoll[1].y, u.protokoll[1].w, u.protokoll[1].h}),
            std::vector<int32_t>({10, 20, 3, 2}));
  EXPECT_EQ(u.protokoll[1].wert, 0xABCDu);
  // A fill without a rectangle is logged with the size of the whole surface.
  EXPECT_EQ(std::vector<int32_t>({u.protokoll[0].w, u.protokoll[0].h}), std::vector<int32_t>({640, 480}));
}

TEST_F(Display, LockedPixelsRoundTripAndOnlyWritesAreLogged) {
  const RECT ganz{0, 0, 640, 480};
  u.ProtokollAn();
  ASSERT_EQ(p->katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_WRITEONLY), dd::DD_OK);
  EXPECT_EQ(p->katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_WRITEONLY), dd::DDERR_SURFACEBUSY);
  // A locked surface takes no copies, fills or flips.
  EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), RECT{0, 0, 1, 1}, 0), dd::DDERR_SURFACEBUSY);
  // Now source and destination are both locked, and the copy is still refused. The sheet has its
  // own lock, released independently of the back buffer's.
  EXPECT_EQ(blatt->Lock(nullptr, dd::DDLOCK_READONLY), dd::DD_OK);
  EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), RECT{0, 0, 1, 1}, 0), dd::DDERR_SURFACEBUSY);
  EXPECT_EQ(blatt->Unlock(), dd::DD_OK);
  EXPECT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0), dd::DDERR_SURFACEBUSY);
  // The flip is called on the primary, but the lock on the back buffer is enough to block it.
  EXPECT_EQ(p->katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), dd::DDERR_SURFACEBUSY);
  // x, y and colour: two opposite corners, the top bit alone, and a 0, which must count as a write
  // like any other value.
  const std::vector<std::array<int32_t, 3>> punkte = {{0, 0, 0xFFFF}, {639, 479, 1}, {320, 240, 0x8000}, {5, 6, 0}};
  for (const auto& q : punkte) p->katalog.BackBuffer->SetLockedPixel(q[0], q[1], uint32_t(q[2]));
  // These calls report nothing; that they were ignored shows in the log count at the end.
  p->katalog.BackBuffer->SetLockedPixel(640, 0, 9);  // outside: ignored
  p->katalog.BackBuffer->SetLockedPixel(-1, 0, 9);
  ASSERT_EQ(p->katalog.BackBuffer->Unlock(), dd::DD_OK);
  EXPECT_EQ(p->katalog.BackBuffer->Unlock(), dd::DDERR_NOTLOCKED);
  p->katalog.BackBuffer->SetLockedPixel(1, 1, 9);  // not locked: ignored

  ASSERT_EQ(p->katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_READONLY), dd::DD_OK);
  for (const auto& q : punkte) EXPECT_EQ(p->katalog.BackBuffer->GetLockedPixel(q[0], q[1]), uint32_t(q[2]));
  // Still SetUp's fill value: the write made without a lock did not land.
  EXPECT_EQ(p->katalog.BackBuffer->GetLockedPixel(1, 1), 0x1234u);
  p->katalog.BackBuffer->SetLockedPixel(1, 1, 9);  // read-only lock: ignored
  EXPECT_EQ(p->katalog.BackBuffer->GetLockedPixel(1, 1), 0x1234u);
  ASSERT_EQ(p->katalog.BackBuffer->Unlock(), dd::DD_OK);

  // Four entries for four valid writes. Locks, reads, ignored writes and refused copies, fills and
  // flips add none.
  ASSERT_EQ(u.protokoll.size(), punkte.size());
  for (size_t i = 0; i < punkte.size(); ++i) {
    EXPECT_EQ(u.protokoll[i].art, dd::BlitEintrag::Art::Pixel);
    EXPECT_EQ(u.protokoll[i].ziel, "BackBuffer");
    EXPECT_EQ(std::vector<int32_t>({u.protokoll[i].x, u.protokoll[i].y, int32_t(u.protokoll[i].wert)}),
              std::vector<int32_t>({punkte[i][0], punkte[i][1], punkte[i][2]}));
  }
}

TEST_F(Display, FlipShowsTheBackBufferAndKeepsIt) {
  u.ProtokollAn();
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(5, 5, blatt.get(), RECT{0, 0, 40, 30}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  const uint64_t bild = Summe(*p->katalog.BackBuffer);
  ASSERT_EQ(p->katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), dd::DD_OK);
  EXPECT_EQ(Summe(*p->katalog.Primaerflaeche), bild);
  // The flip copies rather than swaps, so the game can go on drawing over the last picture.
  EXPECT_EQ(Summe(*p->katalog.BackBuffer), bild);
  EXPECT_NE(p->katalog.BackBuffer->Flip(nullptr, dd::DDFLIP_WAIT), dd::DD_OK) << "only the primary flips";
  // The copy and the primary's flip; the refused flip on the back buffer is not logged.
  ASSERT_EQ(u.protokoll.size(), 2u);
  EXPECT_EQ(u.protokoll[1].art, dd::BlitEintrag::Art::Flip);
  EXPECT_EQ(u.protokoll[1].ziel, "Primaerflaeche");
  dd::SurfacePtr hinten;
  ASSERT_EQ(p->katalog.Primaerflaeche->GetAttachedSurface(dd::DDSCAPS_BACKBUFFER, hinten), dd::DD_OK);
  EXPECT_EQ(hinten, p->katalog.BackBuffer);
}

TEST_F(Display, SurfacesAreLostWhileTheWindowHasLostTheScreen) {
  const RECT r{0, 0, 4, 4};
  using A = win::Ereignis::Art;
  for (A verlust : {A::LostFocus, A::Hidden}) {
    // Each loss is ended by its own counterpart, and the second round starts from the restored
    // state the first one left.
    const A zurueck = verlust == A::LostFocus ? A::GotFocus : A::Shown;
    u.Jetzt(tu::Fensterereignis(verlust));
    // The checks come after DoEvents, which takes in the event queued before it.
    p->DoEvents();
    EXPECT_EQ(p->katalog.DirectDraw->TestCooperativeLevel(), dd::DDERR_NOEXCLUSIVEMODE);
    EXPECT_FALSE(p->ExModeActive());
    EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), r, 0), dd::DDERR_SURFACELOST);
    EXPECT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0), dd::DDERR_SURFACELOST);
    EXPECT_EQ(blatt->Lock(nullptr, 0), dd::DDERR_SURFACELOST);
    EXPECT_EQ(p->katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), dd::DDERR_SURFACELOST);
    EXPECT_EQ(blatt->IsLost(), dd::DDERR_SURFACELOST);
    // Restoring cannot succeed before the window has the screen back.
    EXPECT_NE(p->katalog.DirectDraw->RestoreAllSurfaces(), dd::DD_OK);

    u.Jetzt(tu::Fensterereignis(zurueck));
    p->DoEvents();
    EXPECT_EQ(p->katalog.DirectDraw->TestCooperativeLevel(), dd::DD_OK);
    // The order a game follows: ask for the cooperative level, restore, then use the surfaces
    // again.
    EXPECT_EQ(p->katalog.DirectDraw->RestoreAllSurfaces(), dd::DD_OK);
    EXPECT_EQ(blatt->IsLost(), dd::DD_OK);
    EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, blatt.get(), r, 0), dd::DD_OK);
  }
}

TEST_F(Display, OnlyTheGamesOwnModeAndPrimaryExist) {
  EXPECT_EQ(p->katalog.DirectDraw->SetDisplayMode(640, 480, 16, 0, 0), dd::DD_OK);
  // This call and the next change one thing each, first the size and then the colour depth, so
  // both must be checked.
  EXPECT_NE(p->katalog.DirectDraw->SetDisplayMode(800, 600, 16, 0, 0), dd::DD_OK);
  EXPECT_NE(p->katalog.DirectDraw->SetDisplayMode(640, 480, 32, 0, 0), dd::DD_OK);
  dd::DDSURFACEDESC2 desc;
  desc.dwFlags = dd::DDSD_CAPS;
  desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  dd::SurfacePtr s;
  EXPECT_NE(p->katalog.DirectDraw->CreateSurface(desc, s), dd::DD_OK);
  EXPECT_FALSE(s);
  EXPECT_EQ(p->katalog.BackBuffer->Breite(), 640);
  EXPECT_EQ(p->katalog.BackBuffer->Hoehe(), 480);
  // Rows may be longer than the visible 640 pixels, which is why Px multiplies by Abstand() and
  // not by the width.
  EXPECT_GE(p->katalog.BackBuffer->Abstand(), 640);
}

}  // namespace
