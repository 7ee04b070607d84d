// The choice of the present path by the names of the renderer and of the
// OpenGL driver behind it, and the plain path itself: the picture enlarged
// by the largest whole factor that fits, every source pixel an even block,
// centred on black, through the dummy driver's window surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "platform/Bildschirm.h"
#include "platform/Einblendung.h"
#include "platform/Fenster.h"
#include "platform/Innen.h"
#include "platform/Sprache.h"

namespace {

TEST(Darstellungsweg, SoftwareRasterisersTakeThePlainSurface) {
  struct Fall {
    const char* renderer;
    const char* gl;
    bool software;
  };
  const Fall faelle[] = {
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengles2", "softpipe", true},
      {"opengl", "Mesa DRI swrast", true},
      {"opengl", "Software Rasterizer", true},  // the old swrast's own name
      {"opengl", "LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"opengl", "zink (llvmpipe)", true},      // zink over lavapipe is still the CPU
      {"software", "", true},                   // SDL's own software renderer
      {"opengl", "D3D12 (Microsoft Basic Render Driver)", true},
      {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM alone says nothing
      {"opengl", "virgl (Intel(R) Iris(R) Xe Graphics)", false},  // a host GPU behind a virtual one
      {"direct3d11", "", false},
      {"metal", "", false},
      {"opengl", "", false},  // no name to judge by: the renderer SDL picked stays
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(win::Softwareraster(f.renderer, f.gl), f.software) << f.renderer << " / " << f.gl;
  }
}

// In English the display speaks English, whoever asks for it.
TEST(Einblendung, SpeaksThePlayersLanguage) {
  const struct {
    const char* de;
    const char* en;
  } faelle[] = {{"MUSIK 50 % STUMM", "MUSIC 50 % MUTED"},
                {"LAUTST\xC4RKE 100 %", "VOLUME 100 %"},
                {"WIEDERGABE 2x", "PLAYBACK 2x"},
                {"ENDE DER AUFNAHME", "END OF THE RECORDING"},
                {"BILD NICHT GESPEICHERT", "PICTURE NOT SAVED"},
                {"VOLLBILD", "FULL SCREEN"}};
  for (const auto& f : faelle) {
    win::SetzeSprache(win::Sprache::Englisch);
    win::Einblenden(f.de, -1);
    EXPECT_EQ(win::Eingeblendet(), f.en);
    win::SetzeSprache(win::Sprache::Deutsch);
    win::Einblenden(f.de, -1);
    EXPECT_EQ(win::Eingeblendet(), f.de);
  }
}

// The layer's display goes into a copy on its way to the window: the
// game's frame stays as it was, the copy differs only in the corner.
TEST(Einblendung, ItIsDrawnIntoACopyOfTheFrameOnly) {
  std::vector<uint16_t> rahmen(size_t(win::BildBreite + 16) * win::BildHoehe, 0x1234);
  const std::vector<uint16_t> vorher = rahmen;
  std::vector<uint16_t> bild;
  win::Einblenden("MUSIK 50 %", 50);
  EXPECT_EQ(win::Eingeblendet(), "MUSIK 50 %");
  ASSERT_TRUE(win::MitEinblendung(rahmen.data(), win::BildBreite + 16, bild));
  EXPECT_EQ(rahmen, vorher);
  ASSERT_EQ(bild.size(), size_t(win::BildBreite) * win::BildHoehe);
  int32_t anders = 0, weiss = 0, rechts = win::BildBreite, unten = 0;
  for (int32_t y = 0; y < win::BildHoehe; ++y)
    for (int32_t x = 0; x < win::BildBreite; ++x) {
      const uint16_t p = bild[size_t(y) * win::BildBreite + size_t(x)];
      if (p == 0x1234) continue;
      ++anders;
      weiss += p == 0xFFFF;
      rechts = std::max(x, rechts == win::BildBreite ? 0 : rechts);
      unten = std::max(y, unten);
    }
  EXPECT_GT(weiss, 100) << "the letters and half the bar";
  EXPECT_LT(rechts, 200);
  EXPECT_LT(unten, 80);
  EXPECT_GT(anders, weiss);
}

TEST(Darstellungsweg, TheLargestWholeFactorCentred) {
  struct Fall {
    int32_t w, h;
    SDL_Rect r;
  };
  const Fall faelle[] = {
      {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {320, 60, 1280, 960}}, {1920, 1440, {0, 0, 1920, 1440}},
      {2560, 1440, {320, 0, 1920, 1440}}, {640, 480, {0, 0, 640, 480}},    {800, 600, {80, 60, 640, 480}},
      {1279, 959, {319, 239, 640, 480}},  {639, 480, {0, 0, 0, 0}},         {640, 479, {0, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Fall& f : faelle) {
    const SDL_Rect r = win::Ganzrahmen(f.w, f.h);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{f.r.x, f.r.y, f.r.w, f.r.h}))
        << f.w << "x" << f.h;
  }
}

class FlacheDarstellung : public tu::Test {
 protected:
  void SetUp() override {
    win::Fenster::Instanz().Schliesse();
    setenv("QUORVANE_DARSTELLUNG", "flach", 1);
    win::Fensterform form;
    form.vollbild = false;
    form.skalierung = 2;
    win::Fenster::Instanz().Vorgabe(form);
    ASSERT_TRUE(win::Fenster::Instanz().Zeige("Test"));
  }
  void TearDown() override {
    win::Fenster::Instanz().Schliesse();
    unsetenv("QUORVANE_DARSTELLUNG");
  }
};

// A pattern where neighbours differ in every channel; frame 1 differs from
// frame 0 in rows 0, 100..102 and 479 only.
uint16_t Muster(int32_t x, int32_t y, int32_t bildNr) {
  const bool anders = bildNr == 1 && (y == 0 || (y >= 100 && y <= 102) || y == 479);
  return uint16_t((x * 2654435761u) ^ (y * 40503u) ^ (x << 5) ^ (y << 11) ^ (anders ? 0x5A5Au : 0u));
}

TEST_F(FlacheDarstellung, SharpWholeFactorCentredOnBlackChangedRowsFollow) {
  win::Fenster& f = win::Fenster::Instanz();
  ASSERT_TRUE(f.Flach());
  SDL_Window* w = SDL_GetWindowFromID(f.SystemId());
  ASSERT_TRUE(w);
  constexpr int32_t Abstand = win::BildBreite + 16;  // a pitch wider than the row
  std::vector<uint16_t> bilder[2];
  for (int32_t n = 0; n < 2; ++n) {
    bilder[n].resize(size_t(Abstand) * win::BildHoehe);
    for (int32_t y = 0; y < win::BildHoehe; ++y) {
      for (int32_t x = 0; x < Abstand; ++x) bilder[n][size_t(y) * Abstand + size_t(x)] = Muster(x, y, n);
    }
  }
  const auto erwartet = [](uint16_t v) {
    return uint32_t((v >> 11) * 255 / 31) << 16 | uint32_t(((v >> 5) & 63) * 255 / 63) << 8 | uint32_t((v & 31) * 255 / 31);
  };
  // Presents frame n onto a surface painted white beforehand (or not) and
  // checks all of it.
  bool passend = false;
  const auto zeige = [&](int32_t n, bool weiss) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    ASSERT_TRUE(s);
    if (weiss) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    ASSERT_TRUE(f.Praesentiere(bilder[n].data(), Abstand));
    ASSERT_EQ(SDL_GetWindowSurface(w), s);
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    const auto pixel = [&](int32_t x, int32_t y) {
      uint8_t r, gr, b;
      SDL_GetRGB(static_cast<const uint32_t*>(s->pixels)[int64_t(y) * (s->pitch / 4) + x], s->format, &r, &gr, &b);
      return uint32_t(r) << 16 | uint32_t(gr) << 8 | b;
    };
    const SDL_Rect r = win::FlachRahmen(s->w, s->h, 4, passend);
    const bool ganz = r.w % win::BildBreite == 0 && r.w / win::BildBreite * win::BildHoehe == r.h;
    // Stretched to no whole factor: each pixel is one of the source pixels
    // next to where it maps (nearest neighbour, SDL's rounding), never a blend.
    const auto getroffen = [&](int32_t x, int32_t y) {
      const int32_t sx = int32_t(int64_t(x - r.x) * win::BildBreite / r.w);
      const int32_t sy = int32_t(int64_t(y - r.y) * win::BildHoehe / r.h);
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t qx = std::clamp(sx + dx, 0, win::BildBreite - 1), qy = std::clamp(sy + dy, 0, win::BildHoehe - 1);
          if (pixel(x, y) == erwartet(Muster(qx, qy, n))) return true;
        }
      }
      return false;
    };
    int64_t falsch = 0, rand = 0;
    for (int32_t y = 0; y < s->h; ++y) {
      for (int32_t x = 0; x < s->w; ++x) {
        const bool innen = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        if (!innen) {
          rand += pixel(x, y) != 0;
        } else if (ganz) {
          const int32_t faktor = r.w / win::BildBreite;
          falsch += pixel(x, y) != erwartet(Muster((x - r.x) / faktor, (y - r.y) / faktor, n));
        } else {
          falsch += !getroffen(x, y);
        }
      }
    }
    EXPECT_EQ(rand, 0) << "pixels outside the picture that are not black";
    EXPECT_EQ(falsch, 0) << "pixels that are not their source pixel's colour";
  };
  struct Groesse {
    int32_t w, h;
    bool passend;  // fitted keeping 4:3 rather than the whole factor
  };
  for (const Groesse g : {Groesse{1280, 1024, false}, Groesse{1930, 1450, false}, Groesse{700, 500, false},
                          Groesse{320, 300, false}, Groesse{1000, 700, true},
                          Groesse{1000, 700, false},  // the same size the other way: all of it again
                          Groesse{1280, 960, true}}) {
    SCOPED_TRACE(std::to_string(g.w) + "x" + std::to_string(g.h) + (g.passend ? " fitted" : ""));
    win::Fensterform form = f.Form();
    form.passend = passend = g.passend;
    f.Vorgabe(form);
    SDL_SetWindowSize(w, g.w, g.h);
    SDL_PumpEvents();
    zeige(0, true);   // a new surface: all of it
    zeige(1, false);  // the rows that changed
    zeige(0, false);  // and back
  }
  // After an expose the whole picture is sent again, changed or not.
  SDL_SetWindowSize(w, 1280, 1024);
  SDL_PumpEvents();
  zeige(0, true);
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = f.SystemId();
  ev.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
  win::Ereignis e;
  while (f.HoleEreignis(e)) {
  }
  zeige(0, true);
}

// The mouse lands where the software path shows the picture: a whole
// factor, centred, or the 4:3 frame when the player fits it to the window.
TEST_F(FlacheDarstellung, MousePositionsFollowThePictureShown) {
  win::Fenster& f = win::Fenster::Instanz();
  ASSERT_TRUE(f.Flach());
  SDL_Window* w = SDL_GetWindowFromID(f.SystemId());
  ASSERT_TRUE(w);
  struct Fall {
    bool passend;
    int32_t breite, hoehe, wx, wy;
    float x, y;
  };
  const Fall faelle[] = {
      {false, 1024, 768, 316, 350, 124, 206}, {false, 1024, 768, 192, 144, 0, 0},
      {false, 1024, 768, 831, 623, 639, 479}, {false, 1024, 768, 100, 700, 0, 479},  // on the black: held at the edge
      {false, 1280, 1024, 641, 513, 320, 240}, {false, 1280, 1024, 1, 32, 0, 0},
      {true, 1024, 768, 0, 0, 0, 0},          {true, 1024, 768, 1023, 767, 639, 479},
      {true, 1600, 900, 200, 0, 0, 0},        {true, 1600, 900, 1399, 899, 639, 479},  // 1200 x 900 after a 200 px bar
      {true, 1600, 900, 800, 450, 320, 240},
  };
  for (const Fall& c : faelle) {
    win::Fensterform form = f.Form();
    form.passend = c.passend;
    f.Vorgabe(form);
    SDL_SetWindowSize(w, c.breite, c.hoehe);
    SDL_PumpEvents();
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.windowID = f.SystemId();
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = c.wx;
    ev.button.y = c.wy;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    win::Ereignis e;
    bool gefunden = false;
    while (f.HoleEreignis(e)) {
      if (e.art != win::Ereignis::Art::MouseDown) continue;
      gefunden = true;
      EXPECT_EQ(e.x, c.x) << c.breite << "x" << c.hoehe << " at " << c.wx << "," << c.wy;
      EXPECT_EQ(e.y, c.y) << c.breite << "x" << c.hoehe << " at " << c.wx << "," << c.wy;
    }
    EXPECT_TRUE(gefunden) << c.breite << "x" << c.hoehe;
  }
}

}  // namespace
