// The clipped copy helpers: which rectangle reaches the target, and how
// black source pixels are treated.
#include <gtest/gtest.h>

#include "Testumgebung.h"
#include "display/Katalog.h"

namespace {

// Checks the clipped copy helpers by comparing logged copies, or target pixels, with expected
// values. Each parameterised case runs one ddBitBlt on a fresh game and sheet, then expects either
// exactly one log entry with the clipped rectangle or an empty log. The fixture tests cover the
// text-line helper's smaller target, the treatment of black and the failing copies. Logging starts
// only after setup, so setup copies are not counted.
struct Fall {
  const char* name;
  int32_t X, Y, dx, dy, qx, qy;
  // When false, the expected rectangle below is not read.
  bool kopiert;
  int32_t zx, zy, zw, zh, zqx, zqy;  // the copy expected
};

class BlitHelfer : public tu::Test {};
class BlitTest : public tu::Test, public ::testing::WithParamInterface<Fall> {};

// A sheet with every pixel non-black, large enough for the rectangles below.
std::unique_ptr<Spielfenster> MitBlatt(tu::Umgebung& u, dd::SurfacePtr& blatt) {
  // Blue is always 200, so no pixel is black even where the casts wrap. The width of 1000 holds
  // the widest case, which ends at column 20 + 900 = 920.
  u.Bitmap("probe.bmp", 1000, 100, [](int32_t x, int32_t y) { return tu::RGB{uint8_t(x | 1), uint8_t(y | 8), 200}; });
  auto spiel = u.Spiel();
  dd::DDSURFACEDESC2 d;
  d.dwFlags = dd::DDSD_CAPS;
  d.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(spiel->katalog.DirectDraw->CreateSurfaceFromResource("", "PROBE.BMP", d, blatt), dd::DD_OK);
  return spiel;
}

TEST_P(BlitTest, ClipsToTheScreen) {
  const Fall& f = GetParam();
  dd::SurfacePtr blatt;
  auto spiel = MitBlatt(u, blatt);
  u.ProtokollAn();
  spiel->ddBitBlt(f.X, f.Y, f.dx, f.dy, blatt, f.qx, f.qy);
  if (!f.kopiert) {
    EXPECT_TRUE(u.protokoll.empty());
    return;
  }
  ASSERT_EQ(u.protokoll.size(), 1u);
  const dd::BlitEintrag& e = u.protokoll[0];
  EXPECT_EQ(e.ziel, "BackBuffer");
  EXPECT_TRUE(e.schluessel);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{e.x, e.y, e.w, e.h, e.qx, e.qy}), (std::array{f.zx, f.zy, f.zw, f.zh, f.zqx, f.zqy}));
}

// Cutting the left or top edge moves the source by the same amount: breiterAlsDerSchirm loses 100
// columns, so it reads from 20 + 100 = 120, and the remaining 800 are cut to 640.
INSTANTIATE_TEST_SUITE_P(
    Kanten, BlitTest,
    ::testing::Values(Fall{"links", -10, 5, 50, 50, 0, 0, true, 0, 5, 40, 50, 10, 0},
                      Fall{"rechtsUnten", 620, 470, 50, 50, 100, 0, true, 620, 470, 20, 10, 100, 0},
                      Fall{"oben", 3, -20, 50, 50, 0, 30, true, 3, 0, 50, 30, 0, 50},
                      Fall{"rechtsDraussen", 640, 5, 50, 50, 0, 0, false, 0, 0, 0, 0, 0, 0},
                      Fall{"linksDraussen", -50, 5, 50, 50, 0, 0, false, 0, 0, 0, 0, 0, 0},
                      Fall{"untenDraussen", 5, 480, 50, 50, 0, 0, false, 0, 0, 0, 0, 0, 0},
                      Fall{"leer", 5, 5, 0, 16, 0, 0, false, 0, 0, 0, 0, 0, 0},
                      Fall{"breiterAlsDerSchirm", -100, 0, 900, 10, 20, 0, true, 0, 0, 640, 10, 120, 0}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(BlitHelfer, TextLineHelperClipsTo640By20) {
  dd::SurfacePtr blatt;
  auto spiel = MitBlatt(u, blatt);
  spiel->InitSurfaces();
  u.ProtokollAn();
  // 630 + 20 passes 640 and 10 + 16 passes 20, so 10 by 10 pixels remain.
  spiel->ddBitBltTempTxt(630, 10, 20, 16, blatt, 0, 0);
  ASSERT_EQ(u.protokoll.size(), 1u);
  EXPECT_EQ(u.protokoll[0].ziel, "temptxt.bmp");
  EXPECT_EQ((std::array{u.protokoll[0].x, u.protokoll[0].y, u.protokoll[0].w, u.protokoll[0].h}),
            (std::array{630, 10, 10, 10}));
}

TEST_F(BlitHelfer, OnlyTheOpaqueHelperCopiesBlack) {
  // Left half black, right half red.
  u.Bitmap("halb.bmp", 20, 10, [](int32_t x, int32_t) { return x < 10 ? tu::RGB{} : tu::RGB{255, 0, 0}; });
  auto spiel = u.Spiel();
  dd::SurfacePtr blatt;
  dd::DDSURFACEDESC2 d;
  d.dwFlags = dd::DDSD_CAPS;
  d.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  ASSERT_EQ(spiel->katalog.DirectDraw->CreateSurfaceFromResource("", "halb.bmp", d, blatt), dd::DD_OK);
  ASSERT_EQ(blatt->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  const uint32_t weiss = dd::Surface::Farbe(255, 255, 255);
  const uint32_t rot = dd::Surface::Farbe(255, 0, 0);
  auto pixel = [&](int32_t x, int32_t y) {
    return spiel->katalog.BackBuffer->Pixel()[y * spiel->katalog.BackBuffer->Abstand() + x];
  };

  using Helfer = void (Spielfenster::*)(int32_t, int32_t, int32_t, int32_t, const dd::SurfacePtr&, int32_t, int32_t);
  const std::pair<Helfer, bool> faelle[] = {{&Spielfenster::ddBitBlt, false},
                                            {&Spielfenster::ddBitBltAlles, false},
                                            {&Spielfenster::ddBitBltAllesOCK, true}};
  for (const auto& [helfer, schwarzDeckt] : faelle) {
    const dd::RECT ganz{0, 0, 640, 480};
    // Refilled for each helper, so pixels left by the previous one cannot satisfy the checks.
    ASSERT_EQ(spiel->katalog.BackBuffer->BltColorFill(&ganz, weiss), dd::DD_OK);
    (spiel.get()->*helfer)(100, 100, 20, 10, blatt, 0, 0);
    // Column 105 shows source column 5, in the black half; 115 shows column 15, in the red half.
    EXPECT_EQ(pixel(105, 105), schwarzDeckt ? 0u : weiss);
    EXPECT_EQ(pixel(115, 105), rot);
  }
}

TEST_F(BlitHelfer, SourceOutsideTheSheetFailsAndCopiesNothing) {
  dd::SurfacePtr blatt;
  auto spiel = MitBlatt(u, blatt);
  u.ProtokollAn();
  // The target lies wholly on the screen, so clipping does not shorten the source, which would end
  // at 980 + 50 = 1030, beyond the sheet's 1000 columns.
  EXPECT_THROW(spiel->ddBitBlt(0, 0, 50, 50, blatt, 980, 0), Fehlschlag);
  EXPECT_THROW(spiel->ddBitBlt(0, 0, 50, 50, dd::SurfacePtr{}, 0, 0), Fehlschlag);
  EXPECT_TRUE(u.protokoll.empty());
}

}  // namespace
