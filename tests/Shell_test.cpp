// The application shell: the whole program from start-up through the start
// screen and the menu into a round on a fake clock and scripted input,
// Escape and the window's close button ending it with status 0, the wait for
// the lost screen and the restore after it, the focus clock correction, the
// random generator, and the display set-up's failure message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "Dateien.h"
#include "Testumgebung.h"
#include "platform/Pruefstand.h"
#include "platform/Ereignisse.h"
#include "platform/Fenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Runde.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

namespace {

namespace fs = std::filesystem;
using Art = dd::BlitEintrag::Art;

// A whole program run on the fake clock: returns the exit status.
int Lauf(Spielfenster& p) {
  // No sound device: the game runs silently and reads no sound file.
  setenv("SDL_AUDIODRIVER", "kein_solcher_treiber", 1);
  int status = -1;
  try {
    p.Form_Load();
    ADD_FAILURE() << "the mode loop returned";
  } catch (const ProgrammEnde& e) {
    status = e.status;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return status;
}

class Programm : public tu::Test {
 protected:
  void SetUp() override {
    p = std::make_unique<Spielfenster>();
    p->highscore.HighscoreOrdner = ordner.string();
    u.proDoEvents = 10;
    u.Cursor(320, 240);
  }

  dateien::Testordner ordner{"shell"};
  std::unique_ptr<Spielfenster> p;
};

TEST_F(Programm, StartScreenThenMenuThenEscapeEndsWithStatusZero) {
  u.ProtokollAn();
  u.Nach(1300, tu::Taste(65));  // keys other than Escape keep the start screen
  u.Nach(1310, tu::Zeichen('a'));
  int32_t modusBeimMaus = 0;
  u.Nach(1500, tu::MausAb(320, 240));
  u.Nach(1510, tu::MausAuf(320, 240));
  u.BeiDoEvents([&] {
    if (u.uhr == 1500) modusBeimMaus = p->ablauf.Modus;
  });
  u.Nach(2000, tu::Zeichen(27));
  EXPECT_EQ(Lauf(*p), 0);

  EXPECT_EQ(modusBeimMaus, 1);
  EXPECT_EQ(p->ablauf.Modus, 2);
  EXPECT_EQ(p->menue.MenueSeite, 2);
  EXPECT_TRUE(win::Fenster::Instanz().CursorSichtbar()) << "EndIt shows the cursor again";
  EXPECT_FALSE(win::Fenster::Instanz().Sichtbar()) << "the desktop is back";

  // Start-up filled the gauge tables.
  EXPECT_EQ(std::vector<int32_t>(p->ablauf.RingX.begin() + 1, p->ablauf.RingX.begin() + 4),
            (std::vector<int32_t>{31, 37, 41}));
  EXPECT_EQ(p->ablauf.RingX[26], 38);
  EXPECT_EQ(p->ablauf.RingY[13], 49);
  EXPECT_EQ(p->ablauf.RingY[25], 25);
  EXPECT_EQ(p->menue.ReglerY, 171);
  EXPECT_FALSE(p->ablauf.SurfacesLaden);

  // The start picture went up first, without a key, then the first flip.
  ASSERT_GE(u.protokoll.size(), 2u);
  EXPECT_EQ(u.protokoll[0].art, Art::Kopie);
  EXPECT_EQ(u.protokoll[0].quelle, "start.bmp");
  EXPECT_EQ(u.protokoll[0].ziel, "BackBuffer");
  EXPECT_FALSE(u.protokoll[0].schluessel);
  EXPECT_EQ(std::vector<int32_t>({u.protokoll[0].w, u.protokoll[0].h}), std::vector<int32_t>({640, 480}));
  EXPECT_EQ(u.protokoll[1].art, Art::Flip);
  // Then start-screen frames, then menu frames (which clear the screen first).
  const auto erstesFuellen = std::find_if(u.protokoll.begin(), u.protokoll.end(),
                                          [](const dd::BlitEintrag& e) { return e.art == Art::Fuellung; });
  ASSERT_NE(erstesFuellen, u.protokoll.end());
  const auto startKopien = std::count_if(u.protokoll.begin(), erstesFuellen, [](const dd::BlitEintrag& e) {
    return e.art == Art::Kopie && e.quelle == "start.bmp";
  });
  EXPECT_GT(startKopien, 1);
  EXPECT_EQ(std::count_if(erstesFuellen, u.protokoll.end(),
                          [](const dd::BlitEintrag& e) { return e.quelle == "start.bmp"; }),
            0);
}

TEST_F(Programm, EscapeEndsTheStartScreenAndARound) {
  u.Nach(1100, tu::Zeichen(27));
  EXPECT_EQ(Lauf(*p), 0);
  EXPECT_EQ(p->ablauf.Modus, 1);

  // Into the menu, START pressed and released: one round runs, with the page
  // reset to 0, until Escape.
  tu::Umgebung u2;
  u2.proDoEvents = 10;
  u2.Cursor(320, 240);
  auto q = std::make_unique<Spielfenster>();
  q->highscore.HighscoreOrdner = ordner.string();
  int32_t runden = 0;
  u2.Nach(1100, tu::MausAuf(320, 240));
  u2.Nach(1400, tu::MausAb(100, 200));
  u2.Nach(1410, tu::MausAuf(100, 200));
  u2.BeiDoEvents([&] {
    if (q->ablauf.Modus == -1 && q->menue.MenueSeite == 0 && u2.uhr == 1500) ++runden;
  });
  u2.Nach(3000, tu::Zeichen(27));
  EXPECT_EQ(Lauf(*q), 0);
  EXPECT_EQ(runden, 1);
  EXPECT_EQ(q->ablauf.Modus, -1);
  EXPECT_EQ(q->menue.MenueSeite, 0);
}

TEST_F(Programm, TheWindowsCloseButtonEndsLikeEscape) {
  u.Nach(1100, tu::MausAuf(1, 1));
  u.Nach(1200, tu::Fensterereignis(win::Ereignis::Art::Close));
  EXPECT_EQ(Lauf(*p), 0);
  EXPECT_EQ(p->ablauf.Modus, 2);
}

class Rahmen : public tu::Test {
 protected:
  void SetUp() override { p = u.Spiel(true); }
  std::unique_ptr<Spielfenster> p;
};

TEST_F(Rahmen, WithoutTheScreenTheFrameWaitsWithEventsThenRestores) {
  ASSERT_TRUE(p->katalog.AstronautBild);
  const dd::SurfacePtr vorher = p->katalog.AstronautBild;

  // Nothing lost: one round of events, nothing re-created.
  p->FrameStartPruefung(false);
  EXPECT_EQ(u.doEvents, 1);
  EXPECT_EQ(p->katalog.AstronautBild, vorher);

  p->runde.RundenStart = 500;
  u.Stelle(10000);
  u.Jetzt(tu::Fokus(false));
  p->DoEvents();
  EXPECT_EQ(p->ablauf.FokusVerlorenZeit, 10000);
  EXPECT_NE(p->katalog.DirectDraw->TestCooperativeLevel(), dd::DD_OK);

  const int64_t vorDerPruefung = u.doEvents;
  u.BeiDoEvents([&] {
    if (u.doEvents <= vorDerPruefung + 5) {
      EXPECT_NE(p->katalog.DirectDraw->TestCooperativeLevel(), dd::DD_OK)
          << "a pass of the wait while the screen is lost";
    }
    if (u.doEvents == vorDerPruefung + 5) {
      u.Vor(4000);
      win::SchiebeEreignis(tu::Fokus(true));
    }
  });
  p->FrameStartPruefung(false);
  // Five passes while lost, the one that brought the focus back, and one more.
  EXPECT_EQ(u.doEvents - vorDerPruefung, 6);
  EXPECT_FALSE(p->ablauf.ExModeVerloren);
  EXPECT_NE(p->katalog.AstronautBild, vorher) << "the catalogue was made again";
  ASSERT_TRUE(p->katalog.AstronautBild);
  EXPECT_EQ(p->katalog.AstronautBild->IsLost(), dd::DD_OK);
  EXPECT_EQ(p->runde.RundenStart, 4500) << "the time without focus is taken out of the round's clock";
}

TEST_F(Rahmen, TheStartScreensCheckAlsoRemakesTheStartPicture) {
  p->katalog.StartBild.reset();
  u.Jetzt(tu::Fensterereignis(win::Ereignis::Art::Hidden));
  p->DoEvents();
  int32_t n = 0;
  u.BeiDoEvents([&] {
    if (++n == 3) win::SchiebeEreignis(tu::Fensterereignis(win::Ereignis::Art::Shown));
  });
  p->FrameStartPruefung(true);
  ASSERT_TRUE(p->katalog.StartBild);
  EXPECT_EQ(p->katalog.StartBild->Breite(), 640);
  EXPECT_EQ(p->katalog.StartBild->Name(), "start.bmp");
}

TEST_F(Rahmen, EndItFromAHandlerUnwindsWithStatusZero) {
  u.Jetzt(tu::Taste(27));
  u.Jetzt(tu::Zeichen(27));
  u.Jetzt(tu::Zeichen('x'));  // never handled
  try {
    p->DoEvents();
    FAIL() << "Escape did not end the program";
  } catch (const ProgrammEnde& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_FALSE(p->katalog.AstronautBild) << "the catalogue is released";
  EXPECT_FALSE(win::Fenster::Instanz().Sichtbar());
}

TEST(Fokus, GotFocusMovesTheRoundsClockPastTheTimeWithoutFocus) {
  tu::Umgebung u;
  Spielfenster p;
  struct Fall {
    uint32_t verloren, zurueck;
    int32_t start, danach;
  };
  const std::vector<Fall> faelle = {
      {1000, 1000, 200, 200},
      {5000, 7500, 4000, 6500},
      {0xFFFFFF00u, 0x100u, 0x7FFFFF00, int32_t(0x80000100u)},  // the counter wraps on the way
  };
  for (const Fall& f : faelle) {
    p.runde.RundenStart = f.start;
    u.Stelle(f.verloren);
    p.Form_LostFocus();
    u.Stelle(f.zurueck);
    p.Form_GotFocus();
    EXPECT_EQ(p.runde.RundenStart, f.danach) << f.verloren << " " << f.zurueck;
  }
}

TEST(Zufall, UniformIn01At24BitsAndRepeatable) {
  Spielfenster a, b;
  a.Randomize(12345);
  b.Randomize(12345);
  double summe = 0;
  std::set<float> verschieden;
  float kleinste = 1, groesste = 0;
  for (int i = 0; i < 100000; ++i) {
    const float r = a.Rnd();
    ASSERT_EQ(r, b.Rnd());
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(std::ldexp(double(r), 24), std::floor(std::ldexp(double(r), 24))) << "a multiple of 2^-24";
    summe += r;
    verschieden.insert(r);
    kleinste = std::min(kleinste, r);
    groesste = std::max(groesste, r);
  }
  EXPECT_NEAR(summe / 100000, 0.5, 0.01);
  EXPECT_GT(verschieden.size(), 99000u);
  EXPECT_LT(kleinste, 0.001f);
  EXPECT_GT(groesste, 0.999f);
  b.Randomize(12346);
  EXPECT_NE(a.Rnd(), b.Rnd());
}

// Without a display: the game's own message, one line that says why (no
// display named, the named one refused by its driver, or the driver's own
// error), a failing status, and the settings file left as it was.
TEST(Start, WithoutADisplayTheProgramSaysWhyAndLeavesTheSettings) {
  const fs::path exe = fs::path(QUORVANE_BUILD_DIR) / "quorvane";
  if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built";
  const struct {
    const char* umgebung;
    const char* grund;
  } faelle[] = {
      {"SDL_VIDEODRIVER=kein_solcher_treiber", "kein_solcher_treiber"},
      {"-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"},
      {"-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:97", "keine Anzeige an DISPLAY=:97"},
  };
  for (const auto& fall : faelle) {
    // A copy of the program in a folder of its own, with a home of its own:
    // whatever it writes (settings, a table beside itself) stays there.
    const dateien::Testordner ordner("ohne_anzeige");
    const fs::path kopie = ordner / "quorvane";
    fs::copy_file(exe, kopie);
    const fs::path einstellungen = ordner / ".config" / "quorvane" / "einstellungen";
    fs::create_directories(einstellungen.parent_path());
    const std::string vorher = "vollbild = nein\nlautstaerke = 40\nneu_in_spaeteren_fassungen = 3\n";
    dateien::SchreibeDatei(einstellungen, std::vector<uint8_t>(vorher.begin(), vorher.end()));
    const std::string befehl = "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME " + std::string(fall.umgebung) + " HOME='" +
                               ordner.string() + "' SDL_AUDIODRIVER=dummy '" + kopie.string() + "' 2>&1";
    FILE* f = popen(befehl.c_str(), "r");
    ASSERT_TRUE(f);
    std::string ausgabe;
    char puffer[256];
    while (fgets(puffer, sizeof puffer, f)) ausgabe += puffer;
    const int status = pclose(f);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << fall.umgebung;
    EXPECT_NE(ausgabe.find("Dieses Programm benötigt DirectX 7"), std::string::npos) << ausgabe;
    EXPECT_NE(ausgabe.find(fall.grund), std::string::npos) << "why: " << ausgabe;
    const auto nachher = dateien::LeseDatei(einstellungen);
    EXPECT_EQ(std::string(nachher.begin(), nachher.end()), vorher) << fall.umgebung << ": the settings stay";
  }
}

}  // namespace
