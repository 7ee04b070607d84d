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

namespace {

namespace fs = std::filesystem;

class Schleife : public tu::Test {
 protected:
  dateien::Testordner ordner{"schleife"};
  std::unique_ptr<Spielfenster> fenster = std::make_unique<Spielfenster>();
  Spielfenster& f = *fenster;

  void SetUp() override {
    u.Stelle(1000000);
    f.HighscoreOrdner = ordner.string();
    f.Randomize(2024);
  }

  // The set-up, then a quiet world: no enemies, the station far ahead.
  void Starten() { runde::Starten(u, f); }
  bool Bild(uint32_t ms) {
    u.Vor(ms);
    return f.Bild();
  }
};

TEST_F(Schleife, SetUpGivesTheRoundStartValues) {
  Starten();
  EXPECT_EQ(f.Modus, -1);
  EXPECT_FALSE(f.Pause);
  EXPECT_TRUE(f.UntenFrei);
  EXPECT_FALSE(f.YFrei);
  EXPECT_EQ(f.Punkte, 0);
  EXPECT_EQ(f.Spielzeit, 0);
  EXPECT_EQ(f.TickJetzt, f.RundenStart);
  EXPECT_EQ(f.TickVorher, f.TickJetzt);
  EXPECT_GE(u.uhr - uint32_t(f.TickJetzt), 50u);  // the set-up waited 50 ms before the first frame
  EXPECT_EQ(f.Leben, 5);
  EXPECT_EQ(f.SpielerX, 12800);
  EXPECT_EQ(f.SpielerY, 430);
  EXPECT_EQ(f.TruckX, 12800);
  EXPECT_TRUE(f.ImTruck);
  EXPECT_EQ(f.TruckRichtung, 1);
  EXPECT_EQ(f.AstronautRichtung, 1);
  EXPECT_EQ(f.Treibstoff, 1000);
  EXPECT_EQ(f.TodZeit, 0);
  EXPECT_EQ(f.GameOverZeit, 0);
  EXPECT_EQ(f.BombeX, 12950);
  EXPECT_EQ(f.BombeY, 435);
  EXPECT_EQ(f.BombeExplodiert, 0);
  EXPECT_EQ(f.Traegt, 0);
  EXPECT_EQ(f.Faellt, 0);
  EXPECT_EQ(f.BombeAufTruck, 0);
  EXPECT_EQ(f.Level, 0);
  EXPECT_EQ(f.KameraX, 12480);
  EXPECT_EQ(f.NaechsterSchuss, 0);
  EXPECT_EQ(f.RaketeTreffer, 0);
  EXPECT_EQ(f.LanderEinschlag[1], 0);
  EXPECT_LE(f.LanderHoehe[1], -100);
  EXPECT_GT(f.LanderHoehe[1], -1000);
  EXPECT_TRUE(f.EingabeName.empty());
  for (int m = 1; m <= 10; ++m) {
    EXPECT_FALSE(f.SchussAktiv[m]);
    EXPECT_EQ(f.PlasmaWeg[m], 1);
  }
  for (int i = 1; i <= 26; ++i) {
    EXPECT_TRUE(f.TankAnzeige[i]);
    EXPECT_TRUE(f.CountdownAnzeige[i]);
  }
  for (int i = 0; i <= 1999; ++i) {
    EXPECT_LE(f.SternVersatzX[i], 60);
    EXPECT_LE(f.SternVersatzY[i], 60);
  }
  // At most ten craters; cell 0 shows what cell 512 holds.
  int krater = 0;
  for (int c = 1; c <= 512; ++c) {
    EXPECT_TRUE(f.Boden[c] == 0 || f.Boden[c] == -1);
    krater += f.Boden[c] == -1;
  }
  EXPECT_GE(krater, 1);
  EXPECT_LE(krater, 10);
  EXPECT_EQ(f.Boden[0], f.Boden[512]);
}

TEST_F(Schleife, SetUpIsTheSameForTheSameSeed) {
  u.proDoEvents = 1;
  f.RundeVorbereiten();
  auto zweites = std::make_unique<Spielfenster>();
  zweites->Randomize(2024);
  zweites->RundeVorbereiten();
  EXPECT_EQ(zweites->Boden, f.Boden);
  EXPECT_EQ(zweites->SternVersatzX, f.SternVersatzX);
  EXPECT_EQ(zweites->SternVersatzY, f.SternVersatzY);
  EXPECT_EQ(zweites->StationX, f.StationX);
  EXPECT_EQ(zweites->LanderHoehe, f.LanderHoehe);
}

TEST_F(Schleife, SecondRoundStartsAfreshWhateverTheLastOneLeft) {
  Starten();
  // What a lost round leaves behind.
  f.Level = 12;
  f.Leben = 0;
  f.Punkte = 4321;
  f.Treibstoff = 3;
  f.GameOverZeit = 777;
  f.TodZeit = 776;
  f.ImTruck = false;
  f.Traegt = 2;
  f.BombeAufTruck = 3;
  f.BombeExplodiert = 700;
  f.RaketeTreffer = 650;
  f.SchussAktiv[4] = true;
  f.FeuerballTreffer[2] = 500;
  f.MeteorWeg[1] = 400;
  f.ScheibeTreffer[3] = 300;
  f.TraubeTreffer[5] = 200;
  f.LanderEinschlag[1] = 100;
  f.TankAnzeige.fill(false);
  f.CountdownAnzeige.fill(false);
  f.Boden.fill(-1);
  f.TasteLinks = f.TasteY = f.Pause = true;
  f.EingabeName = "ALT";
  f.KanonenHub = 30;  // keeps its value and sinks back by itself
  f.SpielerVx = 0.2f;

  Starten();
  EXPECT_EQ(f.Level, 0);
  EXPECT_EQ(f.Leben, 5);
  EXPECT_EQ(f.Punkte, 0);
  EXPECT_EQ(f.Treibstoff, 1000);
  EXPECT_EQ(f.GameOverZeit, 0);
  EXPECT_EQ(f.TodZeit, 0);
  EXPECT_TRUE(f.ImTruck);
  EXPECT_EQ(f.Traegt, 0);
  EXPECT_EQ(f.BombeAufTruck, 0);
  EXPECT_EQ(f.BombeExplodiert, 0);
  EXPECT_EQ(f.RaketeTreffer, 0);
  EXPECT_FALSE(f.SchussAktiv[4]);
  EXPECT_EQ(f.FeuerballTreffer[2], 0);
  EXPECT_EQ(f.MeteorWeg[1], 0);
  EXPECT_EQ(f.ScheibeTreffer[3], 0);
  EXPECT_EQ(f.TraubeTreffer[5], 0);
  EXPECT_EQ(f.LanderEinschlag[1], 0);
  EXPECT_TRUE(f.TankAnzeige[24]);
  EXPECT_TRUE(f.CountdownAnzeige[24]);
  EXPECT_FALSE(f.TasteLinks || f.TasteY || f.Pause);
  EXPECT_TRUE(f.EingabeName.empty());
  int krater = 0;
  for (int c = 1; c <= 512; ++c) krater += f.Boden[c] == -1;
  EXPECT_LE(krater, 10);
  EXPECT_EQ(f.KanonenHub, 30);
  EXPECT_EQ(f.SpielerVx, 0.2f);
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
  EXPECT_EQ(f.Spielzeit, 66);
  EXPECT_EQ(f.BildZeit, 50);
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.ms);
    const int32_t vorher = f.Spielzeit;
    ASSERT_FALSE(Bild(k.ms));
    EXPECT_EQ(f.BildZeit, k.bildZeit);
    EXPECT_EQ(f.Schritt, k.schritt);
    EXPECT_EQ(f.Spielzeit - vorher, int32_t(k.ms));
  }
  // 2^31 ms or more between two frames (a pause of 24.9 days, or a recording
  // that says so) read as a negative time on the 32-bit counter: the world
  // moves by nothing.
  for (const uint32_t ms : {0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(ms);
    Bild(ms);
    EXPECT_EQ(f.BildZeit, 0);
    EXPECT_EQ(f.Schritt, 0.0f);
  }
  // A 200 ms frame moves the world by 50 ms only: the truck at full speed
  // covers what 50 ms give it.
  f.Boden.fill(0);
  f.SpielerVx = 0.25f;
  const float x = f.SpielerX;
  ASSERT_FALSE(Bild(200));
  EXPECT_LT(f.SpielerX - x, 0.25f * 50);
  EXPECT_GT(f.SpielerX - x, 0.2f * 50);
}

TEST_F(Schleife, ClockRunsOnAcrossTheTickCountersWrap) {
  u.Stelle(0xFFFFFF00u);
  Starten();
  ASSERT_FALSE(Bild(16));
  int32_t vorher = f.Spielzeit;
  for (int i = 0; i < 30; ++i) {
    ASSERT_FALSE(Bild(16));
    EXPECT_EQ(f.BildZeit, 16);
    EXPECT_EQ(f.Spielzeit - vorher, 16);
    vorher = f.Spielzeit;
  }
  EXPECT_LT(u.uhr, 0x1000u);
}

TEST_F(Schleife, PauseKeepsTheClockStill) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.Spielzeit;

  // P pressed; while paused (the loop lets events run and draws), ten
  // seconds pass on the clock, then P again.
  int64_t durchlaeufe = 0;
  uint32_t pausenBeginn = 0;
  u.BeiDoEvents([&] {
    if (!f.Pause) return;
    if (pausenBeginn == 0) pausenBeginn = u.uhr;
    u.Vor(100);
    ++durchlaeufe;
    if (u.uhr - pausenBeginn == 10000) u.Jetzt(tu::Taste(80));
  });
  u.Jetzt(tu::Taste(80));
  ASSERT_FALSE(Bild(16));
  EXPECT_FALSE(f.Pause);
  EXPECT_EQ(durchlaeufe, 100);
  EXPECT_EQ(f.Spielzeit, vorher + 16);  // only the frame's own 16 ms before P
  EXPECT_EQ(f.BildZeit, 50);            // the first frame after the pause: 50 ms at most
  u.BeiDoEvents(nullptr);
  ASSERT_FALSE(Bild(16));
  EXPECT_EQ(f.Spielzeit, vorher + 32);
  EXPECT_EQ(f.BildZeit, 16);
}

TEST_F(Schleife, TimeWithoutFocusIsTakenOutOfTheClock) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.Spielzeit;
  u.Jetzt(tu::Fokus(false));
  ASSERT_FALSE(Bild(16));
  u.Vor(10000);
  u.Jetzt(tu::Fokus(true));
  ASSERT_FALSE(Bild(16));
  // The time from the loss to the return, including the frame it came back
  // in, does not count.
  EXPECT_EQ(f.Spielzeit, vorher + 16);
  EXPECT_EQ(f.BildZeit, 50);
}

TEST_F(Schleife, FocusLostTwiceDuringAPauseStillKeepsTheClockStill) {
  Starten();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(Bild(16));
  const int32_t vorher = f.Spielzeit;
  // The pause begins in the next frame, at this time.
  const uint32_t p = u.uhr + 16;
  u.Nach(p + 1000, tu::Fokus(false));
  u.Nach(p + 3000, tu::Fokus(true));
  u.Nach(p + 4000, tu::Fokus(false));
  u.Nach(p + 9000, tu::Fokus(true));
  u.Nach(p + 10000, tu::Taste(80));
  u.BeiDoEvents([&] {
    if (f.Pause) u.Vor(50);
  });
  u.Jetzt(tu::Taste(80));
  ASSERT_FALSE(Bild(16));
  EXPECT_FALSE(f.Pause);
  EXPECT_GE(u.uhr, p + 10000);
  EXPECT_EQ(f.Spielzeit, vorher + 16);
}

TEST_F(Schleife, RoundEnds5000MsAfterItWasLost) {
  Starten();
  for (int i = 0; i < 10; ++i) ASSERT_FALSE(Bild(16));
  f.GameOverZeit = f.Spielzeit;  // lost in this frame
  f.Punkte = 250;
  const int32_t verloren = f.GameOverZeit;
  // The rest of the round: the world goes on, no control acts.
  while (f.Spielzeit + 16 - verloren <= 5000) {
    ASSERT_FALSE(Bild(16)) << f.Spielzeit - verloren;
    EXPECT_EQ(f.Modus, -1);
  }
  // The frame in which more than 5000 ms have passed ends the round in its
  // middle: the shots are not moved any more.
  f.SchussAktiv[3] = true;
  f.SchussX[3] = f.SpielerX;
  f.SchussY[3] = 200;
  f.SchussDx[3] = 1;
  f.SchussDy[3] = 0;
  f.KnopfMaus = 2;
  f.KnopfGedrueckt = 1;
  ASSERT_TRUE(Bild(16));
  EXPECT_GT(f.Spielzeit - verloren, 5000);
  EXPECT_EQ(f.SchussX[3], f.SpielerX);
  EXPECT_EQ(f.Modus, 2);
  EXPECT_EQ(f.MenueSeite, 3);
  EXPECT_TRUE(f.EintragOffen);
  EXPECT_EQ(f.KnopfMaus, 0);
  EXPECT_EQ(f.KnopfGedrueckt, 0);
  EXPECT_EQ(HighscoreRang, 1);  // 250 points head an empty table
  EXPECT_EQ(HighscorePunkte[1], 250);
  EXPECT_TRUE(fs::exists(ordner / "hiscore.dat"));
}

TEST_F(Schleife, WholeRoundRunsUntilItIsLostAndEnds) {
  // The loop itself: lost after two seconds of play, ended five seconds later.
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.Modus == -1 && f.GameOverZeit == 0 && f.Spielzeit > 2000) f.GameOverZeit = f.Spielzeit;
  });
  f.Modus = 2;
  f.MenueSeite = 0;
  f.Schleife();
  EXPECT_EQ(f.Modus, 2);
  EXPECT_EQ(f.MenueSeite, 3);
  EXPECT_TRUE(f.EintragOffen);
  EXPECT_GT(f.Spielzeit - f.GameOverZeit, 5000);
  EXPECT_LE(f.Spielzeit - f.GameOverZeit, 5017);
  EXPECT_GT(u.doEvents, 7000 / 17);
  // Ranked in an empty table: a score of 0 does not enter a table of zeros.
  EXPECT_EQ(HighscoreRang, f.Punkte > 0 ? 1 : 11);
  EXPECT_TRUE(fs::exists(ordner / "hiscore.dat"));
}

TEST_F(Schleife, InternalFailureAbandonsTheRoundAndShowsTheHelpPage) {
  HighscoreRang = 42;
  f.EintragOffen = false;
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.Modus == -1 && f.Spielzeit > 1000) {
      f.Punkte = 5000;
      f.SpielerX = -40000;  // far off the ring: a cell number below 0
    }
  });
  ::testing::internal::CaptureStderr();
  f.Schleife();
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.Modus, 2);
  EXPECT_EQ(f.MenueSeite, 2);
  EXPECT_FALSE(f.EintragOffen);
  EXPECT_FALSE(f.Pause);
  EXPECT_EQ(HighscoreRang, 42);  // the score is not ranked
  EXPECT_FALSE(fs::exists(ordner / "hiscore.dat"));
  EXPECT_NE(fehler.find("abandoned"), std::string::npos) << fehler;
  EXPECT_NE(fehler.find("index"), std::string::npos) << fehler;
}

TEST_F(Schleife, MusicLoopsForTheRoundAndStopsAtItsEndOrOnAFailure) {
  for (const bool fehler : {false, true}) {
    SCOPED_TRACE(fehler ? "abandoned" : "ended");
    auto zweites = std::make_unique<Spielfenster>();
    Spielfenster& g = *zweites;
    g.HighscoreOrdner = ordner.string();
    g.Randomize(5);
    g.InitSound();
    ASSERT_TRUE(g.SoundAn) << "the dummy audio driver is a device";
    dateien::SchreibeTon(ordner / "ton.wav", 1.0, 2000);  // one second of a quiet square tone
    for (int32_t i = 1; i <= 13; ++i) g.SoundDatei[size_t(i)] = (ordner / "ton.wav").string();
    const auto status = [&](int32_t i) {
      uint32_t st = 99;
      if (g.SoundPuffer[size_t(i)][1]) g.SoundPuffer[size_t(i)][1]->GetStatus(st);
      return st;
    };

    bool geprueft = false;
    u.proDoEvents = 17;
    u.BeiDoEvents([&] {
      if (g.Modus != -1 || g.Spielzeit < 1000) return;
      if (!geprueft) {
        // While the round runs: both halves of the music loop on copy 1;
        // the effects were loaded and stopped again; index 2 was not preloaded.
        geprueft = true;
        EXPECT_EQ(status(1), ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING);
        EXPECT_EQ(status(2), ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING);
        for (const int32_t i : {3, 4, 5, 6, 7, 8, 9, 10, 11}) {
          EXPECT_TRUE(g.PufferGeladen[size_t(i)][1]) << i;
          EXPECT_EQ(status(i), 0u) << i;
        }
        EXPECT_FALSE(g.PufferGeladen[12][1]);
      }
      if (fehler)
        g.SpielerX = -40000;  // an internal fault: a cell number below 0
      else if (g.GameOverZeit == 0)
        g.GameOverZeit = g.Spielzeit;
    });
    ::testing::internal::CaptureStderr();
    g.Schleife();
    ::testing::internal::GetCapturedStderr();
    u.BeiDoEvents(nullptr);
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(g.MenueSeite, fehler ? 2 : 3);
    EXPECT_EQ(status(1), 0u);
    EXPECT_EQ(status(2), 0u);
  }
}

TEST_F(Schleife, EscapeEndsTheProgramFromInsideARound) {
  u.proDoEvents = 17;
  u.BeiDoEvents([&] {
    if (f.Modus == -1 && f.Spielzeit > 500) u.Jetzt(tu::Zeichen(27));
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
  EXPECT_TRUE(f.TasteLinks);

  f.warte(0);
  EXPECT_EQ(u.doEvents - vorher, 17);
}

}  // namespace
