// The round loop on the fake clock: the set-up's values (also for a second
// round after a lost one), the game clock with its 50 ms cap, pauses and
// time without focus taken out of the clock, the end of the round 5 s after
// it was lost, the recovery from an internal failure, Escape, and warte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Dateien.h"
#include "Runde.h"
#include "Testumgebung.h"
#include "platform/Fenster.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "game/Welt.h"
#include "render/Sterne.h"
#include "sound/Soundbank.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

namespace {

namespace fs = std::filesystem;

class Schleife : public tu::Test {
 protected:
  dateien::Testordner ordner{"schleife"};
  std::unique_ptr<Spielfenster> fenster = std::make_unique<Spielfenster>();
  Spielfenster& f = *fenster;

  void SetUp() override {
    u.Stelle(1000000);
    f.highscore.HighscoreOrdner = ordner.string();
    f.Randomize(2024);
  }

  // The set-up, then a quiet world: no enemies, the station far ahead.
  void Starten() { runde::Starten(u, f); }
  bool Bild(uint32_t ms) {
    u.Vor(ms);
    return f.Bild();
  }
};

// What a round must hold when its first frame comes, whatever values make it so.
TEST_F(Schleife, SetUpLeavesARoundReadyToPlay) {
  Starten();
  // The round runs from its start: nothing paused, scored or played yet,
  // and its clock starts at the first frame, after the set-up's wait.
  EXPECT_EQ(f.ablauf.Modus, -1);
  EXPECT_FALSE(f.runde.Pause);
  EXPECT_EQ(f.runde.Punkte, 0);
  EXPECT_EQ(f.runde.Spielzeit, 0);
  EXPECT_EQ(f.runde.TickJetzt, f.runde.RundenStart);
  EXPECT_EQ(f.runde.TickVorher, f.runde.TickJetzt);
  EXPECT_GE(u.uhr - uint32_t(f.runde.TickJetzt), 50u);
  EXPECT_EQ(f.station.Level, 0);
  // The player sits in the truck, alive, with every life and full fuel,
  // and the camera shows him.
  EXPECT_TRUE(f.spieler.ImTruck);
  EXPECT_EQ(f.spieler.SpielerX, f.spieler.TruckX);
  EXPECT_EQ(f.gefahren.Leben, 5);
  EXPECT_EQ(f.spieler.Treibstoff, 1000);
  EXPECT_EQ(f.gefahren.TodZeit, 0);
  EXPECT_EQ(f.runde.GameOverZeit, 0);
  EXPECT_GE(f.spieler.SpielerX - f.spieler.KameraX, 0);
  EXPECT_LT(f.spieler.SpielerX - f.spieler.KameraX, 640);
  // The bomb lies ahead of the truck, whole, carried by nobody and not falling.
  EXPECT_GT(f.bombe.BombeX, f.spieler.TruckX);
  EXPECT_LT(f.bombe.BombeX - f.spieler.KameraX, 640) << "the bomb is in sight";
  EXPECT_EQ(f.bombe.BombeExplodiert, 0);
  EXPECT_EQ(f.bombe.Traegt, 0);
  EXPECT_EQ(f.bombe.Faellt, 0);
  EXPECT_EQ(f.bombe.BombeAufTruck, 0);
  // Nothing flies or has been hit; the landers come from above the screen.
  EXPECT_EQ(f.station.RaketeTreffer, 0);
  for (int m = 1; m <= 10; ++m) {
    EXPECT_FALSE(f.waffen.SchussAktiv[m]);
    EXPECT_EQ(f.station.PlasmaWeg[m], 1);
  }
  EXPECT_EQ(f.feinde.LanderEinschlag[1], 0);
  EXPECT_LT(f.feinde.LanderHoehe[1], 0);
  // The status display shows full fuel and the whole countdown.
  for (int i = 1; i <= 26; ++i) {
    EXPECT_TRUE(f.spieler.TankAnzeige[i]);
    EXPECT_TRUE(f.station.CountdownAnzeige[i]);
  }
  EXPECT_TRUE(f.menue.EingabeName.empty());
  // The ring: one to ten craters in flat ground; cell 0 shows what cell 512 holds.
  int krater = 0;
  for (int c = 1; c <= 512; ++c) {
    EXPECT_TRUE(f.welt.Boden[c] == 0 || f.welt.Boden[c] == -1);
    krater += f.welt.Boden[c] == -1;
  }
  EXPECT_GE(krater, 1);
  EXPECT_LE(krater, 10);
  EXPECT_EQ(f.welt.Boden[0], f.welt.Boden[512]);
}

TEST_F(Schleife, SetUpIsTheSameForTheSameSeed) {
  u.proDoEvents = 1;
  f.RundeVorbereiten();
  auto zweites = std::make_unique<Spielfenster>();
  zweites->Randomize(2024);
  zweites->RundeVorbereiten();
  EXPECT_EQ(zweites->welt.Boden, f.welt.Boden);
  EXPECT_EQ(zweites->sterne.SternVersatzX, f.sterne.SternVersatzX);
  EXPECT_EQ(zweites->sterne.SternVersatzY, f.sterne.SternVersatzY);
  EXPECT_EQ(zweites->station.StationX, f.station.StationX);
  EXPECT_EQ(zweites->feinde.LanderHoehe, f.feinde.LanderHoehe);
}

TEST_F(Schleife, SecondRoundStartsAfreshWhateverTheLastOneLeft) {
  Starten();
  // What a lost round leaves behind.
  f.station.Level = 12;
  f.gefahren.Leben = 0;
  f.runde.Punkte = 4321;
  f.spieler.Treibstoff = 3;
  f.runde.GameOverZeit = 777;
  f.gefahren.TodZeit = 776;
  f.spieler.ImTruck = false;
  f.bombe.Traegt = 2;
  f.bombe.BombeAufTruck = 3;
  f.bombe.BombeExplodiert = 700;
  f.station.RaketeTreffer = 650;
  f.waffen.SchussAktiv[4] = true;
  f.feinde.FeuerballTreffer[2] = 500;
  f.feinde.MeteorWeg[1] = 400;
  f.feinde.ScheibeTreffer[3] = 300;
  f.feinde.TraubeTreffer[5] = 200;
  f.feinde.LanderEinschlag[1] = 100;
  f.spieler.TankAnzeige.fill(false);
  f.station.CountdownAnzeige.fill(false);
  f.welt.Boden.fill(-1);
  f.spieler.TasteLinks = f.spieler.TasteY = f.runde.Pause = true;
  f.menue.EingabeName = "ALT";
  f.waffen.KanonenHub = 30;  // keeps its value and sinks back by itself
  f.spieler.SpielerVx = 0.2f;

  Starten();
  EXPECT_EQ(f.station.Level, 0);
  EXPECT_EQ(f.gefahren.Leben, 5);
  EXPECT_EQ(f.runde.Punkte, 0);
  EXPECT_EQ(f.spieler.Treibstoff, 1000);
  EXPECT_EQ(f.runde.GameOverZeit, 0);
  EXPECT_EQ(f.gefahren.TodZeit, 0);
  EXPECT_TRUE(f.spieler.ImTruck);
  EXPECT_EQ(f.bombe.Traegt, 0);
  EXPECT_EQ(f.bombe.BombeAufTruck, 0);
  EXPECT_EQ(f.bombe.BombeExplodiert, 0);
  EXPECT_EQ(f.station.RaketeTreffer, 0);
  EXPECT_FALSE(f.waffen.SchussAktiv[4]);
  EXPECT_EQ(f.feinde.FeuerballTreffer[2], 0);
  EXPECT_EQ(f.feinde.MeteorWeg[1], 0);
  EXPECT_EQ(f.feinde.ScheibeTreffer[3], 0);
  EXPECT_EQ(f.feinde.TraubeTreffer[5], 0);
  EXPECT_EQ(f.feinde.LanderEinschlag[1], 0);
  EXPECT_TRUE(f.spieler.TankAnzeige[24]);
  EXPECT_TRUE(f.station.CountdownAnzeige[24]);
  EXPECT_FALSE(f.spieler.TasteLinks || f.spieler.TasteY || f.runde.Pause);
  EXPECT_TRUE(f.menue.EingabeName.empty());
  int krater = 0;
  for (int c = 1; c <= 512; ++c) krater += f.welt.Boden[c] == -1;
  EXPECT_LE(krater, 10);
  EXPECT_EQ(f.waffen.KanonenHub, 30);
  EXPECT_EQ(f.spieler.SpielerVx, 0.2f);
}

TEST_F(Schleife, FrameTimeIsCappedAt50MsButTheClockTakesItAll) {
  struct Fall {
    uint32_t ms;
    int32_t bildZeit;
    float schritt;
  };
  const Fall faelle[] = {{16, 16, 0.9375f}, {17, 17, 0.99609375f}, {1, 1, 0.05859375f}, {0, 0, 0},
                         {50, 50, 2.9296875f}, {51, 50, 2.9296875f}, {200, 50, 2.9296875f}};
  Starten();
  // The first frame also counts the set-up's wait of 50 ms.
  ASSERT_FALSE(Bild(16));
  EXPECT_EQ(f.runde.Spielzeit, 66);
  EXPECT_EQ(f.runde.BildZeit, 50);
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.ms);
    const int32_t vorher = f.runde.Spielzeit;
    ASSERT_FALSE(Bild(k.ms));
    EXPECT_EQ(f.runde.BildZeit, k.bildZeit);
    EXPECT_EQ(f.runde.Schritt, k.schritt);
    EXPECT_EQ(f.runde.Spielzeit - vorher, int32_t(k.ms));
  }
  // 2^31 ms or more between two frames (a pause of 24.9 days, or a recording
  // that says so) read as a negative time on the 32-bit counter: the world
  // moves by nothing.
  for (const uint32_t ms : {0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(ms);
    Bild(ms);
    EXPECT_EQ(f.runde.BildZeit, 0);
    EXPECT_EQ(f.runde.Schritt, 0.0f);
  }
  // A 200 ms frame moves the world by 50 ms only: the truck at full speed
  // covers what 50 ms give it.
  f.welt.Boden.fill(0);
  f.spieler.SpielerVx = 0.25f;
  const float x = f.spieler.SpielerX;
  ASSERT_FALSE(Bild(200));
  EXPECT_LT(f.spieler.SpielerX - x, 0.25f * 50);
  EXPECT_GT(f.spieler.SpielerX - x, 0.2f * 50);
}

TEST_F(Schleife, ClockRunsOnAcrossTheTickCountersWrap) {
  u.Stelle(0xFFFFFF00u);
  Starten();
  ASSERT_FALSE(Bild(16));
  int32_t vorher = f.runde.Spielzeit;
  for (int i = 0; i < 30; ++i) {
    ASSERT_FALSE(Bild(16));
    EXPECT_EQ(f.runde.BildZeit, 16);
    EXPECT_EQ(f.runde.Spielzeit - vorher, 16);
    vorher = f.runde.Spielzeit;
  }
  EXPECT_LT(u.uhr, 0x1000u);
}

TEST_F(Schleife, PauseKeepsTheClockStill) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.runde.Spielzeit;

  // P pressed; while paused (the loop lets events run and draws), ten
  // seconds pass on the clock, then P again.
  int64_t durchlaeufe = 0;
  uint32_t pausenBeginn = 0;
  u.BeiDoEvents([&] {
    if (!f.runde.Pause) return;
    if (pausenBeginn == 0) pausenBeginn = u.uhr;
    u.Vor(100);
    ++durchlaeufe;
    if (u.uhr - pausenBeginn == 10000) u.Jetzt(tu::Taste(80));
  });
  u.Jetzt(tu::Taste(80));
  ASSERT_FALSE(Bild(16));
  EXPECT_FALSE(f.runde.Pause);
  EXPECT_EQ(durchlaeufe, 100);
  EXPECT_EQ(f.runde.Spielzeit, vorher + 16);  // only the frame's own 16 ms before P
  EXPECT_EQ(f.runde.BildZeit, 50);            // the first frame after the pause: 50 ms at most
  u.BeiDoEvents(nullptr);
  ASSERT_FALSE(Bild(16));
  EXPECT_EQ(f.runde.Spielzeit, vorher + 32);
  EXPECT_EQ(f.runde.BildZeit, 16);
}

TEST_F(Schleife, TimeWithoutFocusIsTakenOutOfTheClock) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.runde.Spielzeit;
  u.Jetzt(tu::Fokus(false));
  ASSERT_FALSE(Bild(16));
  u.Vor(10000);
  u.Jetzt(tu::Fokus(true));
  ASSERT_FALSE(Bild(16));
  // The time from the loss to the return, including the frame it came back
  // in, does not count.
  EXPECT_EQ(f.runde.Spielzeit, vorher + 16);
  EXPECT_EQ(f.runde.BildZeit, 50);
}

TEST_F(Schleife, FocusLostTwiceDuringAPauseStillKeepsTheClockStill) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.runde.Spielzeit;
  // The pause begins in the next frame, at this time.
  const uint32_t p = u.uhr + 16;
  u.Nach(p + 1000, tu::Fokus(false));
  u.Nach(p + 3000, tu::Fokus(true));
  u.Nach(p + 4000, tu::Fokus(false));
  u.Nach(p + 9000, tu::Fokus(true));
  u.Nach(p + 10000, tu::Taste(80));
  u.BeiDoEvents([&] {
    if (f.runde.Pause) u.Vor(50);
  });
  u.Jetzt(tu::Taste(80));
  ASSERT_FALSE(Bild(16));
  EXPECT_FALSE(f.runde.Pause);
  EXPECT_GE(u.uhr, p + 10000);
  EXPECT_EQ(f.runde.Spielzeit, vorher + 16);
}

TEST_F(Schleife, RoundEnds5000MsAfterItWasLost) {
  Starten();
  for (int i = 0; i < 10; ++i) ASSERT_FALSE(Bild(16));
  f.runde.GameOverZeit = f.runde.Spielzeit;  // lost in this frame
  f.runde.Punkte = 250;
  const int32_t verloren = f.runde.GameOverZeit;
  // The rest of the round: the world goes on, no control acts.
  while (f.runde.Spielzeit + 16 - verloren <= 5000) {
    ASSERT_FALSE(Bild(16)) << f.runde.Spielzeit - verloren;
    EXPECT_EQ(f.ablauf.Modus, -1);
  }
  // The frame in which more than 5000 ms have passed ends the round in its
  // middle: the shots are not moved any more.
  f.waffen.SchussAktiv[3] = true;
  f.waffen.SchussX[3] = f.spieler.SpielerX;
  f.waffen.SchussY[3] = 200;
  f.waffen.SchussDx[3] = 1;
  f.waffen.SchussDy[3] = 0;
  f.menue.KnopfMaus = 2;
  f.menue.KnopfGedrueckt = 1;
  ASSERT_TRUE(Bild(16));
  EXPECT_GT(f.runde.Spielzeit - verloren, 5000);
  EXPECT_EQ(f.waffen.SchussX[3], f.spieler.SpielerX);
  EXPECT_EQ(f.ablauf.Modus, 2);
  EXPECT_EQ(f.menue.MenueSeite, 3);
  EXPECT_TRUE(f.menue.EintragOffen);
  EXPECT_EQ(f.menue.KnopfMaus, 0);
  EXPECT_EQ(f.menue.KnopfGedrueckt, 0);
  EXPECT_EQ(HighscoreRang, 1);  // 250 points head an empty table
  EXPECT_EQ(HighscorePunkte[1], 250);
  EXPECT_TRUE(fs::exists(ordner / "hiscore.dat"));
}

TEST_F(Schleife, WholeRoundRunsUntilItIsLostAndEnds) {
  // The loop itself: lost after two seconds of play, ended five seconds later.
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.ablauf.Modus == -1 && f.runde.GameOverZeit == 0 && f.runde.Spielzeit > 2000)
      f.runde.GameOverZeit = f.runde.Spielzeit;
  });
  f.ablauf.Modus = 2;
  f.menue.MenueSeite = 0;
  f.Schleife();
  EXPECT_EQ(f.ablauf.Modus, 2);
  EXPECT_EQ(f.menue.MenueSeite, 3);
  EXPECT_TRUE(f.menue.EintragOffen);
  EXPECT_GT(f.runde.Spielzeit - f.runde.GameOverZeit, 5000);
  EXPECT_LE(f.runde.Spielzeit - f.runde.GameOverZeit, 5017);
  EXPECT_GT(u.doEvents, 7000 / 17);
  // Ranked in an empty table: a score of 0 does not enter a table of zeros.
  EXPECT_EQ(HighscoreRang, f.runde.Punkte > 0 ? 1 : 11);
  EXPECT_TRUE(fs::exists(ordner / "hiscore.dat"));
}

TEST_F(Schleife, InternalFailureAbandonsTheRoundAndShowsTheHelpPage) {
  HighscoreRang = 42;
  f.menue.EintragOffen = false;
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.ablauf.Modus == -1 && f.runde.Spielzeit > 1000) {
      f.runde.Punkte = 5000;
      f.spieler.SpielerX = -40000;  // far off the ring: a cell number below 0
    }
  });
  ::testing::internal::CaptureStderr();
  f.Schleife();
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.ablauf.Modus, 2);
  EXPECT_EQ(f.menue.MenueSeite, 2);
  EXPECT_FALSE(f.menue.EintragOffen);
  EXPECT_FALSE(f.runde.Pause);
  EXPECT_EQ(HighscoreRang, 42);  // the score is not ranked
  EXPECT_FALSE(fs::exists(ordner / "hiscore.dat"));
  EXPECT_NE(fehler.find("abgebrochen"), std::string::npos) << fehler;
  EXPECT_NE(fehler.find("Index"), std::string::npos) << fehler;
}

TEST_F(Schleife, MusicLoopsForTheRoundAndStopsAtItsEndOrOnAFailure) {
  for (const bool fehler : {false, true}) {
    SCOPED_TRACE(fehler ? "abandoned" : "ended");
    auto zweites = std::make_unique<Spielfenster>();
    Spielfenster& g = *zweites;
    g.highscore.HighscoreOrdner = ordner.string();
    g.Randomize(5);
    g.InitSound();
    ASSERT_TRUE(g.klang.SoundAn) << "the dummy audio driver is a device";
    dateien::SchreibeTon(ordner / "ton.wav", 1.0, 2000);  // one second of a quiet square tone
    for (int32_t i = 1; i <= 13; ++i) g.klang.SoundDatei[size_t(i)] = (ordner / "ton.wav").string();
    const auto status = [&](int32_t i) {
      uint32_t st = 99;
      if (g.klang.SoundPuffer[size_t(i)][1]) g.klang.SoundPuffer[size_t(i)][1]->GetStatus(st);
      return st;
    };

    bool geprueft = false;
    u.proDoEvents = 17;
    u.BeiDoEvents([&] {
      if (g.ablauf.Modus != -1 || g.runde.Spielzeit < 1000) return;
      if (!geprueft) {
        // While the round runs: both halves of the music loop on copy 1;
        // the effects were loaded and stopped again; index 2 was not preloaded.
        geprueft = true;
        EXPECT_EQ(status(1), ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING);
        EXPECT_EQ(status(2), ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING);
        for (const int32_t i : {3, 4, 5, 6, 7, 8, 9, 10, 11}) {
          EXPECT_TRUE(g.klang.PufferGeladen[size_t(i)][1]) << i;
          EXPECT_EQ(status(i), 0u) << i;
        }
        EXPECT_FALSE(g.klang.PufferGeladen[12][1]);
      }
      if (fehler)
        g.spieler.SpielerX = -40000;  // an internal fault: a cell number below 0
      else if (g.runde.GameOverZeit == 0)
        g.runde.GameOverZeit = g.runde.Spielzeit;
    });
    ::testing::internal::CaptureStderr();
    g.Schleife();
    ::testing::internal::GetCapturedStderr();
    u.BeiDoEvents(nullptr);
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(g.menue.MenueSeite, fehler ? 2 : 3);
    EXPECT_EQ(status(1), 0u);
    EXPECT_EQ(status(2), 0u);
  }
}

TEST_F(Schleife, EscapeEndsTheProgramFromInsideARound) {
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.ablauf.Modus == -1 && f.runde.Spielzeit > 500) u.Jetzt(tu::Zeichen(27));
  });
  EXPECT_THROW(f.Schleife(), ProgrammEnde);
}

TEST_F(Schleife, WarteLetsEventsRunUntilTheTimeHasPassed) {
  u.proDoEvents = 3;
  u.Jetzt(tu::Taste(37));
  const uint32_t start = u.uhr;
  const int64_t vorher = u.doEvents;
  f.warte(50);
  EXPECT_GE(u.uhr - start, 50u);
  EXPECT_LT(u.uhr - start, 53u);
  EXPECT_EQ(u.doEvents - vorher, 17);
  EXPECT_TRUE(f.spieler.TasteLinks);

  f.warte(0);
  EXPECT_EQ(u.doEvents - vorher, 17);
}

}  // namespace
