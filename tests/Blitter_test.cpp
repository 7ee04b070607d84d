// The fast copier behind BltFast (a sheet's runs of opaque pixels cut to the
// rectangle, rows merged eight and sixteen pixels at a time, all-black
// stretches skipped; its baseline and, where the processor has it, its AVX2
// build) against the plain definition of a copy, on random
// sheets, key ranges, rectangles and targets, also after a sheet's pixels or
// key changed; SDL's own blitter (with and without RLE) as a second witness
// where it can express the key; fills; copies within one surface; the back
// buffer's picture across flips; and the direct bitmap reader against SDL's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "display/Katalog.h"

namespace {

using dd::RECT;

struct Schluessel {
  bool gesetzt = false;
  uint32_t von = 0, bis = 0;
};

// What a 640 x 480 target should hold, kept beside the real one.
struct Modell {
  std::vector<uint16_t> px = std::vector<uint16_t>(640 * 480);
  uint16_t& at(int32_t x, int32_t y) { return px[size_t(y) * 640 + size_t(x)]; }
};

uint16_t Px(const dd::Surface& s, int32_t x, int32_t y) { return s.Pixel()[int64_t(y) * s.Abstand() + x]; }

// The definition: with the flag and a key set, a source value inside
// von..bis (inclusive; none when bis < von) leaves the target's pixel.
void Definition(Modell& m, const dd::Surface& q, const Schluessel& k, int32_t x, int32_t y, const RECT& r,
                bool mitFlag) {
  for (int32_t j = 0; j < r.bottom - r.top; ++j)
    for (int32_t i = 0; i < r.right - r.left; ++i) {
      const uint16_t v = Px(q, r.left + i, r.top + j);
      const bool ueberspringen = mitFlag && k.gesetzt && v >= k.von && v <= k.bis;
      if (!ueberspringen) m.at(x + i, y + j) = v;
    }
}

// Compares the target with the model in the rectangle and a margin around it
// (a copier that writes past a row's end shows there).
::testing::AssertionResult Gleich(const dd::Surface& z, Modell& m, int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t j = std::max(0, y - 2); j < std::min(480, y + h + 2); ++j)
    for (int32_t i = std::max(0, x - 17); i < std::min(640, x + w + 17); ++i)
      if (Px(z, i, j) != m.at(i, j))
        return ::testing::AssertionFailure() << "pixel (" << i << ", " << j << ") is " << Px(z, i, j) << ", expected "
                                             << m.at(i, j);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GanzGleich(const dd::Surface& z, Modell& m) { return Gleich(z, m, 0, 0, 640, 480); }

class Blitter : public tu::Test {
 protected:
  void SetUp() override {
    p = u.Spiel();
    ASSERT_TRUE(p->katalog.BackBuffer);
    // Random target contents, written pixel by pixel.
    const RECT ganz{0, 0, 640, 480};
    ASSERT_EQ(p->katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_WRITEONLY), dd::DD_OK);
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        const uint16_t v = uint16_t(zufall());
        p->katalog.BackBuffer->SetLockedPixel(x, y, v);
        m.at(x, y) = v;
      }
    ASSERT_EQ(p->katalog.BackBuffer->Unlock(), dd::DD_OK);
  }
  void TearDown() override {
    dd::BlitterWahl(dd::Blitter::Eigen);
    dd::BreiteZuege(true);
  }

  // How a sheet's black lies: stretches of black (some longer than sixteen
  // pixels), stretches of colour and single pixels of either; a sparse sheet
  // of long black stretches, as the sky; every other pixel black, so that
  // every row is too dense to be kept as runs; long stretches of both, many
  // of colour longer than 128 pixels, as the sky's nebulae.
  enum class Art { Gemischt, Duenn, Schachbrett, Lang };

  dd::SurfacePtr Blatt(const std::string& name, int32_t w, int32_t h, Art art = Art::Gemischt) {
    std::vector<tu::RGB> farben(size_t(w) * size_t(h));
    const auto farbe = [&] { return tu::RGB{uint8_t(zufall() | 8), uint8_t(zufall()), uint8_t(zufall())}; };
    for (size_t i = 0; i < farben.size();) {
      if (art == Art::Schachbrett) {
        farben[i] = (i % size_t(w) + i / size_t(w)) % 2 ? farbe() : tu::RGB{};
        ++i;
        continue;
      }
      const bool schwarz = zufall() % (art == Art::Duenn ? 5 : 2) != 1;
      const size_t lauf = art == Art::Duenn ? 1 + zufall() % (schwarz ? 300 : 90)
                          : art == Art::Lang  ? 1 + zufall() % 400
                          : zufall() % 4 == 0 ? 1 : 1 + zufall() % 40;
      for (size_t k = 0; k < lauf && i < farben.size(); ++k, ++i) farben[i] = schwarz ? tu::RGB{} : farbe();
    }
    u.Bitmap(name, w, h, [&](int32_t x, int32_t y) { return farben[size_t(y) * size_t(w) + size_t(x)]; });
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS;
    desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
    dd::SurfacePtr s;
    EXPECT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", name, desc, s), dd::DD_OK) << name;
    return s;
  }

  std::mt19937 zufall{20240611};
  std::unique_ptr<Spielfenster> p;
  Modell m;
};

TEST_F(Blitter, RandomCopiesMatchTheDefinitionWithEveryKeyAndBlitter) {
  // Odd widths give padded rows; the keys cover the game's black, single
  // values, ranges, an empty range, the whole range, and no key at all.
  struct Sorte {
    int32_t w, h;
    Schluessel k;
    Art art = Art::Gemischt;
  };
  const std::vector<Sorte> arten = {
      {250, 300, {true, 0, 0}},          {333, 211, {true, 0, 0}},           {57, 480, {true, 0x0841, 0x0841}},
      {640, 64, {true, 0x2000, 0x9FFF}}, {101, 99, {true, 0x8000, 0x7FFF}},  {77, 133, {true, 0, 0xFFFF}},
      {129, 65, {}},                     {250, 400, {true, 0, 0}, Art::Duenn}, {640, 90, {true, 0, 0}, Art::Duenn},
      {97, 70, {true, 0, 0}, Art::Schachbrett}, {300, 50, {true, 0, 0x3000}, Art::Duenn},
      {250, 200, {true, 0, 0}, Art::Lang},
  };
  std::vector<dd::SurfacePtr> blaetter;
  for (size_t i = 0; i < arten.size(); ++i) {
    blaetter.push_back(Blatt("zufall" + std::to_string(i) + ".bmp", arten[i].w, arten[i].h, arten[i].art));
    ASSERT_TRUE(blaetter.back());
    if (arten[i].k.gesetzt) {
      ASSERT_EQ(blaetter.back()->SetColorKey(dd::DDCKEY_SRCBLT, arten[i].k.von, arten[i].k.bis), dd::DD_OK);
    }
  }

  const dd::Blitter blitter[3] = {dd::Blitter::Eigen, dd::Blitter::SDL, dd::Blitter::SDL_RLE};
  for (int32_t n = 0; n < 3000; ++n) {
    const size_t b = zufall() % arten.size();
    const Sorte& a = arten[b];
    // Mostly narrow copies, where the row's tail matters; some of any width,
    // some of whole rows.
    const int32_t w = n % 10 == 0 ? a.w
                      : zufall() % 3 ? 1 + int32_t(zufall() % std::min(a.w, 40))
                                     : 1 + int32_t(zufall() % a.w);
    const int32_t h = 1 + int32_t(zufall() % std::min(a.h, 60));
    const int32_t qx = int32_t(zufall() % uint32_t(a.w - w + 1)), qy = int32_t(zufall() % uint32_t(a.h - h + 1));
    const int32_t x = int32_t(zufall() % uint32_t(640 - w + 1)), y = int32_t(zufall() % uint32_t(480 - h + 1));
    const bool mitFlag = zufall() % 5 != 0;
    const dd::Blitter wahl = blitter[zufall() % 3];
    const bool breit = zufall() % 2 == 0;  // our copier's wide build where the processor has one
    const RECT r{qx, qy, qx + w, qy + h};
    dd::BlitterWahl(wahl);
    dd::BreiteZuege(breit);
    ASSERT_EQ(p->katalog.BackBuffer->BltFast(x, y, blaetter[b].get(), r,
                                             dd::DDBLTFAST_WAIT | (mitFlag ? dd::DDBLTFAST_SRCCOLORKEY : 0u)),
              dd::DD_OK);
    Definition(m, *blaetter[b], a.k, x, y, r, mitFlag);
    ASSERT_TRUE(Gleich(*p->katalog.BackBuffer, m, x, y, w, h))
        << "copy " << n << ": sheet " << b << " (" << qx << ", " << qy << ") " << w << " x " << h << " to (" << x
        << ", " << y << "), flag " << mitFlag << ", blitter " << int(wahl) << ", wide " << breit;
  }
  EXPECT_TRUE(GanzGleich(*p->katalog.BackBuffer, m));
}

TEST_F(Blitter, ASheetChangedAfterAnRleCopyIsCopiedAsItIsNow) {
  dd::SurfacePtr s = Blatt("geaendert.bmp", 64, 64);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  const Schluessel k{true, 0, 0};
  const RECT r{0, 0, 64, 64};
  dd::BlitterWahl(dd::Blitter::SDL_RLE);
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(10, 10, s.get(), r, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  Definition(m, *s, k, 10, 10, r, true);
  ASSERT_TRUE(Gleich(*p->katalog.BackBuffer, m, 10, 10, 64, 64));

  // New pixels through a lock, then through a copy onto the sheet.
  ASSERT_EQ(s->Lock(&r, dd::DDLOCK_WRITEONLY), dd::DD_OK);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) s->SetLockedPixel(x, y, (x + y) % 3 ? 0 : 0xF00F);
  ASSERT_EQ(s->Unlock(), dd::DD_OK);
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(100, 10, s.get(), r, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  Definition(m, *s, k, 100, 10, r, true);
  EXPECT_TRUE(Gleich(*p->katalog.BackBuffer, m, 100, 10, 64, 64));

  dd::SurfacePtr t = Blatt("quelle.bmp", 32, 32);
  ASSERT_TRUE(t);
  dd::BlitterWahl(dd::Blitter::Eigen);
  ASSERT_EQ(s->BltFast(16, 16, t.get(), RECT{0, 0, 32, 32}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  dd::BlitterWahl(dd::Blitter::SDL_RLE);
  ASSERT_EQ(p->katalog.BackBuffer->BltFast(200, 10, s.get(), r, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  Definition(m, *s, k, 200, 10, r, true);
  EXPECT_TRUE(Gleich(*p->katalog.BackBuffer, m, 200, 10, 64, 64));
}

// Narrow rectangles, whose width the copier knows when compiled (8 to 48
// pixels), and their neighbours, from several columns, onto the back buffer
// and within the sheet itself.
TEST_F(Blitter, NarrowCopiesOfEveryWidthMatchTheDefinition) {
  dd::BlitterWahl(dd::Blitter::Eigen);
  dd::SurfacePtr s = Blatt("schmal.bmp", 97, 70);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  const Schluessel k{true, 0, 0};
  for (const int32_t w : {7, 8, 9, 12, 15, 16, 17, 18, 24, 31, 32, 33, 36, 40, 41, 47, 48, 49}) {
    for (int32_t qx = 0; qx < 3; ++qx) {
      const int32_t h = 1 + int32_t(zufall() % 30), qy = int32_t(zufall() % uint32_t(70 - h + 1));
      const RECT r{qx, qy, qx + w, qy + h};
      const int32_t x = int32_t(zufall() % uint32_t(640 - w + 1)), y = int32_t(zufall() % uint32_t(480 - h + 1));
      ASSERT_EQ(p->katalog.BackBuffer->BltFast(x, y, s.get(), r, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
      Definition(m, *s, k, x, y, r, true);
      ASSERT_TRUE(Gleich(*p->katalog.BackBuffer, m, x, y, w, h)) << w << " x " << h << " from column " << qx;
    }
  }
  EXPECT_TRUE(GanzGleich(*p->katalog.BackBuffer, m));

  // Within the sheet: the rectangle is read whole before any row is written.
  Modell vorher;
  ASSERT_EQ(s->Lock(nullptr, dd::DDLOCK_READONLY), dd::DD_OK);
  for (int32_t y = 0; y < 70; ++y)
    for (int32_t x = 0; x < 97; ++x) vorher.at(x, y) = uint16_t(s->GetLockedPixel(x, y));
  ASSERT_EQ(s->Unlock(), dd::DD_OK);
  ASSERT_EQ(s->BltFast(4, 3, s.get(), RECT{0, 0, 40, 30}, dd::DDBLTFAST_SRCCOLORKEY), dd::DD_OK);
  Modell nachher = vorher;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      if (const uint16_t v = vorher.at(x, y)) nachher.at(x + 4, y + 3) = v;
  for (int32_t y = 0; y < 70; ++y)
    for (int32_t x = 0; x < 97; ++x) ASSERT_EQ(Px(*s, x, y), nachher.at(x, y)) << "(" << x << ", " << y << ")";
}

// Our copier on sheets whose pixels change after they were made: through a
// lock (the runs are made anew), through copies and fills onto the sheet
// and through raw access (rows merged from then on), and whose key changes.
TEST_F(Blitter, SheetsChangedAfterTheyWereMadeAreCopiedAsTheyAreNow) {
  dd::BlitterWahl(dd::Blitter::Eigen);
  dd::SurfacePtr s = Blatt("wechsel.bmp", 300, 120, Art::Duenn);
  dd::SurfacePtr t = Blatt("stempel.bmp", 90, 40);
  ASSERT_TRUE(s && t);
  Schluessel k{true, 0, 0};
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, k.von, k.bis), dd::DD_OK);
  const auto kopien = [&](int32_t anzahl) -> ::testing::AssertionResult {
    for (int32_t n = 0; n < anzahl; ++n) {
      const int32_t w = 1 + int32_t(zufall() % 300), h = 1 + int32_t(zufall() % 120);
      const int32_t qx = int32_t(zufall() % uint32_t(300 - w + 1)), qy = int32_t(zufall() % uint32_t(120 - h + 1));
      const int32_t x = int32_t(zufall() % uint32_t(640 - w + 1)), y = int32_t(zufall() % uint32_t(480 - h + 1));
      const RECT r{qx, qy, qx + w, qy + h};
      if (p->katalog.BackBuffer->BltFast(x, y, s.get(), r, dd::DDBLTFAST_SRCCOLORKEY) != dd::DD_OK)
        return ::testing::AssertionFailure() << "BltFast failed";
      Definition(m, *s, k, x, y, r, true);
      if (auto g = Gleich(*p->katalog.BackBuffer, m, x, y, w, h); !g)
        return g << " after copy " << n << " of (" << qx << ", " << qy << ") " << w << " x " << h;
    }
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(kopien(200)) << "as made";

  // Through a lock: stripes of colour and black, whole rows of either, and
  // a single pixel put back to black.
  const auto sperren = [&](const RECT& r, auto wert) {
    ASSERT_EQ(s->Lock(&r, dd::DDLOCK_WRITEONLY), dd::DD_OK);
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) s->SetLockedPixel(x, y, wert(x, y));
    ASSERT_EQ(s->Unlock(), dd::DD_OK);
  };
  sperren(RECT{10, 5, 290, 60}, [](int32_t x, int32_t y) { return (x / 7 + y) % 3 ? 0u : 0xF00Fu + uint32_t(x); });
  sperren(RECT{0, 60, 300, 62}, [](int32_t, int32_t) { return 0x1234u; });
  sperren(RECT{0, 62, 300, 64}, [](int32_t, int32_t) { return 0u; });
  sperren(RECT{150, 100, 151, 101}, [](int32_t, int32_t) { return 0u; });
  ASSERT_TRUE(kopien(200)) << "after writes through locks";

  // A read-only lock leaves the runs as they are.
  ASSERT_EQ(s->Lock(nullptr, dd::DDLOCK_READONLY), dd::DD_OK);
  ASSERT_EQ(s->Unlock(), dd::DD_OK);
  ASSERT_TRUE(kopien(50)) << "after a read-only lock";

  // Another key range: the runs are made for it.
  k = {true, 0, 0x3FFF};
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, k.von, k.bis), dd::DD_OK);
  ASSERT_TRUE(kopien(200)) << "with the key 0..0x3FFF";
  k = {true, 0, 0};
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, k.von, k.bis), dd::DD_OK);

  // Copies and fills onto the sheet, then raw access.
  ASSERT_EQ(s->BltFast(100, 30, t.get(), RECT{0, 0, 90, 40}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  const RECT streifen{0, 90, 300, 95};
  ASSERT_EQ(s->BltColorFill(&streifen, 0x0F0F), dd::DD_OK);
  ASSERT_TRUE(kopien(200)) << "after a copy and a fill onto the sheet";
  s->Pixel()[int64_t(3) * s->Abstand() + 7] = 0xBEEF;
  s->Pixel()[int64_t(91) * s->Abstand() + 20] = 0;
  ASSERT_TRUE(kopien(100)) << "after raw writes";
  sperren(RECT{0, 0, 300, 120}, [](int32_t x, int32_t y) { return (x * y) % 5 ? 0u : 0x7777u; });
  ASSERT_TRUE(kopien(200)) << "described anew after all that";
  EXPECT_TRUE(GanzGleich(*p->katalog.BackBuffer, m));
}

// A flip shows the back buffer and leaves it holding its picture, however
// it is reached afterwards: pixels, locks, copies from and to it, partial
// and whole fills, a second flip, copies onto the primary.
TEST_F(Blitter, TheBackBufferKeepsItsPictureAcrossFlips) {
  dd::Surface& hinten = *p->katalog.BackBuffer;
  dd::Surface& vorne = *p->katalog.Primaerflaeche;
  const auto flip = [&] {
    ASSERT_EQ(vorne.Flip(nullptr, dd::DDFLIP_WAIT), dd::DD_OK);
    ASSERT_TRUE(GanzGleich(vorne, m)) << "the primary shows what was flipped";
  };
  flip();
  EXPECT_TRUE(GanzGleich(hinten, m));

  flip();
  ASSERT_EQ(hinten.Lock(nullptr, dd::DDLOCK_READONLY), dd::DD_OK);
  EXPECT_EQ(hinten.GetLockedPixel(17, 9), m.at(17, 9));
  ASSERT_EQ(hinten.Unlock(), dd::DD_OK);

  flip();
  const RECT teil{100, 100, 300, 200};
  ASSERT_EQ(hinten.BltColorFill(&teil, 0x5555), dd::DD_OK);
  for (int32_t y = 100; y < 200; ++y)
    for (int32_t x = 100; x < 300; ++x) m.at(x, y) = 0x5555;
  EXPECT_TRUE(GanzGleich(hinten, m));

  flip();
  flip();  // twice unchanged
  dd::SurfacePtr s = Blatt("nachflip.bmp", 64, 64);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->BltFast(0, 0, p->katalog.BackBuffer.get(), RECT{300, 300, 364, 364}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(Px(*s, x, y), m.at(300 + x, 300 + y));

  flip();
  Modell gezeigt = m;
  ASSERT_EQ(vorne.BltFast(0, 0, s.get(), RECT{0, 0, 64, 64}, dd::DDBLTFAST_WAIT), dd::DD_OK);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) gezeigt.at(x, y) = Px(*s, x, y);
  EXPECT_TRUE(GanzGleich(vorne, gezeigt));
  EXPECT_TRUE(GanzGleich(hinten, m)) << "a copy onto the primary leaves the back buffer";

  // Whole-screen copies from a sheet: keyed ones keep what is under the
  // black, opaque ones replace everything.
  dd::SurfacePtr bild = Blatt("ganzbild.bmp", 640, 480);
  ASSERT_TRUE(bild);
  ASSERT_EQ(bild->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  const RECT ganz{0, 0, 640, 480};
  for (const bool mitSchluessel : {true, false, true}) {
    flip();
    ASSERT_EQ(hinten.BltFast(0, 0, bild.get(), ganz, mitSchluessel ? dd::DDBLTFAST_SRCCOLORKEY : 0u), dd::DD_OK);
    Definition(m, *bild, Schluessel{true, 0, 0}, 0, 0, ganz, mitSchluessel);
    EXPECT_TRUE(GanzGleich(hinten, m)) << "key " << mitSchluessel;
  }

  flip();
  ASSERT_EQ(hinten.BltColorFill(nullptr, 0x0101), dd::DD_OK);
  for (uint16_t& v : m.px) v = 0x0101;
  EXPECT_TRUE(GanzGleich(hinten, m));
  flip();
}

TEST_F(Blitter, OverlappingCopiesWithinOneSurfaceReadTheSourceFirst) {
  ASSERT_EQ(p->katalog.BackBuffer->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0x3FFF), dd::DD_OK);
  const Schluessel k{true, 0, 0x3FFF};
  for (int32_t n = 0; n < 300; ++n) {
    const int32_t w = 1 + int32_t(zufall() % 120), h = 1 + int32_t(zufall() % 90);
    const int32_t qx = int32_t(zufall() % uint32_t(640 - w + 1)), qy = int32_t(zufall() % uint32_t(480 - h + 1));
    // Near the source, so that the two rectangles overlap most of the time.
    const int32_t x = std::clamp(qx + int32_t(zufall() % 21) - 10, 0, 640 - w);
    const int32_t y = std::clamp(qy + int32_t(zufall() % 21) - 10, 0, 480 - h);
    const bool mitFlag = zufall() % 2 == 0;
    dd::BlitterWahl(zufall() % 2 ? dd::Blitter::Eigen : dd::Blitter::SDL);  // SDL's never copies within one
    const RECT r{qx, qy, qx + w, qy + h};
    Modell vorher = m;
    ASSERT_EQ(p->katalog.BackBuffer->BltFast(x, y, p->katalog.BackBuffer.get(), r,
                                             dd::DDBLTFAST_WAIT | (mitFlag ? dd::DDBLTFAST_SRCCOLORKEY : 0u)),
              dd::DD_OK);
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) {
        const uint16_t v = vorher.at(qx + i, qy + j);
        if (!(mitFlag && v <= k.bis)) m.at(x + i, y + j) = v;
      }
    ASSERT_TRUE(Gleich(*p->katalog.BackBuffer, m, x, y, w, h)) << "copy " << n;
  }
}

TEST_F(Blitter, FailingCopiesFailAlikeWithEveryBlitter) {
  dd::SurfacePtr s = Blatt("klein.bmp", 40, 30);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), dd::DD_OK);
  struct Fall {
    int32_t x, y;
    RECT r;
    uint32_t flags;
  };
  const Fall faelle[] = {
      {0, 0, {0, 0, 41, 30}, dd::DDBLTFAST_SRCCOLORKEY},  {631, 0, {0, 0, 10, 10}, dd::DDBLTFAST_SRCCOLORKEY},
      {0, 471, {0, 0, 10, 10}, dd::DDBLTFAST_WAIT},       {0, 0, {5, 5, 5, 10}, dd::DDBLTFAST_SRCCOLORKEY},
      {0, 0, {0, 0, 10, 10}, 0x100u},
  };
  for (const dd::Blitter b : {dd::Blitter::Eigen, dd::Blitter::SDL, dd::Blitter::SDL_RLE}) {
    dd::BlitterWahl(b);
    for (const Fall& f : faelle) {
      dd::BlitterWahl(dd::Blitter::Eigen);
      const int32_t erwartet = p->katalog.BackBuffer->BltFast(f.x, f.y, s.get(), f.r, f.flags);
      dd::BlitterWahl(b);
      EXPECT_NE(erwartet, dd::DD_OK);
      EXPECT_EQ(p->katalog.BackBuffer->BltFast(f.x, f.y, s.get(), f.r, f.flags), erwartet) << int(b);
    }
    const RECT ganz{0, 0, 640, 480};
    ASSERT_EQ(p->katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_READONLY), dd::DD_OK);
    EXPECT_EQ(p->katalog.BackBuffer->BltFast(0, 0, s.get(), RECT{0, 0, 10, 10}, dd::DDBLTFAST_WAIT),
              dd::DDERR_SURFACEBUSY);
    ASSERT_EQ(p->katalog.BackBuffer->Unlock(), dd::DD_OK);
  }
  EXPECT_TRUE(GanzGleich(*p->katalog.BackBuffer, m));
}

TEST_F(Blitter, FillsMatchTheDefinition) {
  const uint32_t werte[] = {0, 0x1212, 0xFFFF, 0xABCD, 0x00FF, 0x12345};
  for (int32_t n = 0; n < 400; ++n) {
    const int32_t w = 1 + int32_t(zufall() % 640), h = 1 + int32_t(zufall() % 100);
    const int32_t x = int32_t(zufall() % uint32_t(640 - w + 1)), y = int32_t(zufall() % uint32_t(480 - h + 1));
    const uint32_t v = werte[zufall() % std::size(werte)];
    const RECT r{x, y, x + w, y + h};
    ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(&r, v), dd::DD_OK);
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) m.at(x + i, y + j) = uint16_t(v & 0xFFFF);
    ASSERT_TRUE(Gleich(*p->katalog.BackBuffer, m, x, y, w, h)) << "fill " << n;
  }
  ASSERT_EQ(p->katalog.BackBuffer->BltColorFill(nullptr, 0x4242), dd::DD_OK);
  for (uint16_t& v : m.px) v = 0x4242;
  EXPECT_TRUE(GanzGleich(*p->katalog.BackBuffer, m));
}

// The same picture as a bottom-up and a top-down 24-bit file (read directly)
// and as a 32-bit file (read by SDL): the same surface.
TEST_F(Blitter, BitmapsReadDirectlyEqualThoseReadBySdl) {
  const int32_t w = 37, h = 23;
  std::vector<tu::RGB> bild(size_t(w) * h);
  for (auto& c : bild) c = {uint8_t(zufall()), uint8_t(zufall()), uint8_t(zufall())};
  const auto farbe = [&](int32_t x, int32_t y) { return bild[size_t(y) * w + size_t(x)]; };
  const std::vector<uint8_t> unten = tu::Bmp24(w, h, farbe);

  // Top-down: negative height, rows in reading order.
  std::vector<uint8_t> oben(unten.begin(), unten.begin() + 54);
  const int32_t minusH = -h;
  std::memcpy(&oben[22], &minusH, 4);
  const size_t zeile = (size_t(w) * 3 + 3) & ~size_t(3);
  for (int32_t y = 0; y < h; ++y)
    oben.insert(oben.end(), unten.begin() + 54 + std::ptrdiff_t(size_t(h - 1 - y) * zeile),
                unten.begin() + 54 + std::ptrdiff_t(size_t(h - y) * zeile));

  // 32 bits per pixel, bottom-up, opaque.
  std::vector<uint8_t> b32(unten.begin(), unten.begin() + 54);
  const uint16_t bpp = 32;
  std::memcpy(&b32[28], &bpp, 2);
  for (int32_t y = h - 1; y >= 0; --y)
    for (int32_t x = 0; x < w; ++x) {
      const tu::RGB c = farbe(x, y);
      b32.insert(b32.end(), {c.b, c.g, c.r, 0xFF});
    }
  const uint32_t groesse = uint32_t(b32.size()), daten = groesse - 54;
  std::memcpy(&b32[2], &groesse, 4);
  std::memcpy(&b32[34], &daten, 4);

  dd::RegistriereRessource("unten.bmp", unten);
  dd::RegistriereRessource("oben.bmp", oben);
  dd::RegistriereRessource("tief.bmp", b32);
  std::vector<uint8_t> kurz(unten.begin(), unten.end() - 5);  // the last row is cut short
  dd::RegistriereRessource("kurz.bmp", kurz);

  dd::DDSURFACEDESC2 desc;
  desc.dwFlags = dd::DDSD_CAPS;
  desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  dd::SurfacePtr a, b, c, d;
  ASSERT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", "unten.bmp", desc, a), dd::DD_OK);
  ASSERT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", "oben.bmp", desc, b), dd::DD_OK);
  ASSERT_EQ(p->katalog.DirectDraw->CreateSurfaceFromResource("", "tief.bmp", desc, c), dd::DD_OK);
  EXPECT_NE(p->katalog.DirectDraw->CreateSurfaceFromResource("", "kurz.bmp", desc, d), dd::DD_OK);
  for (const dd::SurfacePtr& s : {a, b, c}) {
    ASSERT_EQ(s->Breite(), w);
    ASSERT_EQ(s->Hoehe(), h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const tu::RGB f = farbe(x, y);
        ASSERT_EQ(Px(*s, x, y), dd::Surface::Farbe(f.r, f.g, f.b)) << s->Name() << " (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
