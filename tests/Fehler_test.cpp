// Faults the whole program must survive: no sound device (the same game as
// with one), missing and corrupt WAV files (the message with the path, exit
// status 1, no crash), hiscore.dat of every length, longer, random, read-only
// and in a read-only folder (the specified reading, never a partial file),
// the window losing the screen during a round (the game clock stands still),
// and internal faults injected into rounds (the round is abandoned, the next
// one starts as a fresh one would).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Dateien.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "sound/Soundbank.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"
#include "platform/Ereignisse.h"
#include "platform/Ordner.h"

namespace {

namespace fs = std::filesystem;
using namespace wg;

const std::string Skripte = std::string(QUORVANE_TEST_DIR) + "/skripte/";
const std::string Klaenge = std::string(QUORVANE_BUILD_DIR) + "/sound/";

struct Ordner {
  dateien::Testordner p;
  explicit Ordner(const std::string& name) : p("fehler_" + name) {}
};

struct Umgebung {
  explicit Umgebung(const char* audio) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", audio, 1);
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;
  ~Umgebung() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

std::vector<uint8_t> Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Schreib(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

Skript Laden(const std::string& name) { return SkriptLesen(DateiLesen(Skripte + name + ".txt")); }

const std::vector<std::string> WavNamen = {"back_l.wav",   "back_r.wav", "start.wav",   "hilfe.wav",
                                           "high.wav",     "ende.wav",   "Pflaster.wav", "einsteig.wav",
                                           "Planet.wav",   "sterben.wav"};

// ------------------------------------------------------------------ sound

TEST(FehlerTon, WithoutASoundDeviceTheGameIsTheSameAsWithOne) {
  // The same script once with a driver that does not exist (the game plays
  // silently) and once with SDL's disk driver mixing every sound into a
  // file: every frame's state is the same.
  const Skript sk = Laden("krater");
  Ergebnis still, laut;
  bool stillAn = true, lautAn = false;
  {
    Umgebung u("quorvane_gibt_es_nicht");
    Optionen o;
    o.beiDoEvents = [&](Treiber& t) { stillAn = t.spiel.klang.SoundAn; };
    still = Spielen(sk, o);
  }
  Ordner d("disk");
  const fs::path roh = d.p / "ton.raw";
  {
    Umgebung u("disk");
    setenv("SDL_DISKAUDIOFILE", roh.c_str(), 1);
    Optionen o;
    o.klangOrdner = Klaenge;
    o.beiDoEvents = [&](Treiber& t) { lautAn = t.spiel.klang.SoundAn; };
    laut = Spielen(sk, o);
  }
  EXPECT_FALSE(stillAn);
  EXPECT_TRUE(lautAn) << "SDL's disk audio driver should open";
  EXPECT_EQ(still.status, 0) << still.fehler;
  EXPECT_EQ(laut.status, 0) << laut.fehler;
  EXPECT_EQ(Hex64(still.laufHash), Hex64(laut.laufHash));
  EXPECT_EQ(Hex64(still.endHash), Hex64(laut.endHash));
  EXPECT_EQ(still.bilder, laut.bilder);
  EXPECT_EQ(still.hiscore, laut.hiscore);
  // The disk driver writes in real time while the fake clock runs the round
  // far faster, so the file's length says nothing about the round's; it
  // shows that the device was opened.
  EXPECT_TRUE(fs::exists(roh));
}

// A copy of the sound folder with one file missing or replaced.
void KlangKopie(const fs::path& ziel, const std::string& name, const std::vector<uint8_t>* inhalt) {
  for (const auto& n : WavNamen) {
    if (n == name) {
      if (inhalt) Schreib(ziel / n, *inhalt);
      continue;
    }
    fs::copy_file(Klaenge + n, ziel / n, fs::copy_options::overwrite_existing);
  }
}

struct TonLauf {
  Ergebnis erg;
  std::string fehler;
};

TonLauf MitKlangOrdner(const fs::path& klang, const Skript& sk) {
  Umgebung u("dummy");
  Optionen o;
  o.klangOrdner = klang.string();
  o.grenze = 120000;
  TonLauf l;
  ::testing::internal::CaptureStderr();
  l.erg = Spielen(sk, o);
  l.fehler = ::testing::internal::GetCapturedStderr();
  return l;
}

class FehlendeDatei : public ::testing::TestWithParam<std::string> {};

TEST_P(FehlendeDatei, EndsWithItsPathInTheMessage) {
  // Each file missing in turn: the first request for it (a menu button's
  // sound, or the round's preloading) shows "unable to find " with the full
  // path and ends the program with a non-zero status.
  Ordner d("fehlt");
  KlangKopie(d.p, GetParam(), nullptr);
  const TonLauf l = MitKlangOrdner(d.p, Laden("krater"));
  EXPECT_EQ(l.erg.status, 1) << l.erg.fehler;
  EXPECT_NE(l.fehler.find("unable to find " + (d.p / GetParam()).string()), std::string::npos) << l.fehler;
}

INSTANTIATE_TEST_SUITE_P(Klaenge, FehlendeDatei, ::testing::ValuesIn(WavNamen), [](const auto& i) {
  std::string n = i.param;
  n.erase(n.find('.'));
  return n;
});

// A WAV header for daten bytes of samples, followed by wirklich bytes.
std::vector<uint8_t> WavKopf(uint16_t format, uint16_t kanaele, uint32_t rate, uint16_t bits, uint32_t daten,
                             uint32_t wirklich) {
  std::vector<uint8_t> b = dateien::WavKopf(format, kanaele, rate, bits, daten);
  for (uint32_t i = 0; i < wirklich; ++i) b.push_back(uint8_t(i * 7));
  return b;
}

// A WAV file with its sample rate (and bytes per second) set to 1.
std::vector<uint8_t> EinHertz(std::vector<uint8_t> wav) {
  for (size_t i = 24; i < 32; ++i) wav[i] = i == 24 || i == 28 ? 1 : 0;
  return wav;
}

TEST(FehlerTon, CorruptFilesEndWithTheMessageNeverWithACrash) {
  // sterben.wav is first needed by the round's preloading.
  std::mt19937 zufall(20261218);
  std::vector<uint8_t> rauschen(3000);
  for (auto& c : rauschen) c = uint8_t(zufall());
  const std::vector<uint8_t> echt = Lies(Klaenge + std::string("sterben.wav"));
  struct Fall {
    const char* name;
    std::vector<uint8_t> inhalt;
    bool mussScheitern;
  };
  const std::vector<Fall> faelle = {
      {"empty", {}, true},
      {"riff only", {'R', 'I', 'F', 'F'}, true},
      {"random bytes", rauschen, true},
      {"header cut short", std::vector<uint8_t>(echt.begin(), echt.begin() + 30), true},
      {"no channels", WavKopf(1, 0, 22050, 16, 400, 400), true},
      {"unknown format tag", WavKopf(0x7777, 2, 22050, 16, 400, 400), true},
      {"zero sample rate", WavKopf(1, 2, 0, 16, 400, 400), true},
      {"odd bits per sample", WavKopf(1, 2, 22050, 13, 400, 400), true},
      // One sample a second: converted, 8 KB would take hundreds of MB.
      {"8 KB at 1 Hz", WavKopf(1, 2, 1, 16, 8192, 8192), true},
      {"the real sound at 1 Hz", EinHertz(echt), true},
      // Damaged but still a sound: may be refused or played, never a crash.
      {"data chunk longer than the file", WavKopf(1, 2, 22050, 16, 4000000, 400), false},
      {"half of the file", std::vector<uint8_t>(echt.begin(), echt.begin() + long(echt.size() / 2)), false},
      {"8 bit mono", WavKopf(1, 1, 11025, 8, 400, 400), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ordner d("kaputt");
    KlangKopie(d.p, "sterben.wav", &f.inhalt);
    const TonLauf l = MitKlangOrdner(d.p, Laden("krater"));
    if (f.mussScheitern || l.erg.status != 0) {
      EXPECT_EQ(l.erg.status, 1) << l.erg.fehler;
      EXPECT_NE(l.fehler.find("unable to find " + (d.p / "sterben.wav").string()), std::string::npos) << l.fehler;
    }
  }
  // A folder where the file should be.
  Ordner d("ordner");
  KlangKopie(d.p, "sterben.wav", nullptr);
  fs::create_directory(d.p / "sterben.wav");
  const TonLauf l = MitKlangOrdner(d.p, Laden("krater"));
  EXPECT_EQ(l.erg.status, 1) << l.erg.fehler;
}

// ------------------------------------------------------------------ hiscore.dat

// What a file of these bytes reads as: ten records from offset 0; name bytes
// beyond the end are spaces, score bytes beyond it 0.
void Erwartet(const std::vector<uint8_t>& datei, std::array<std::string, 11>& namen, std::array<int32_t, 11>& punkte) {
  for (int r = 1; r <= 10; ++r) {
    std::string n;
    for (size_t i = 0; i < 8; ++i) {
      const size_t o = size_t(r - 1) * 12 + i;
      n += o < datei.size() ? char(datei[o]) : ' ';
    }
    uint32_t p = 0;
    for (size_t i = 0; i < 4; ++i) {
      const size_t o = size_t(r - 1) * 12 + 8 + i;
      if (o < datei.size()) p |= uint32_t(datei[o]) << (8 * i);
    }
    namen[size_t(r)] = n;
    punkte[size_t(r)] = int32_t(p);
  }
}

// The 120 bytes a table is written as.
std::vector<uint8_t> Bytes(const std::array<std::string, 11>& namen, const std::array<int32_t, 11>& punkte) {
  std::vector<uint8_t> b;
  for (int r = 1; r <= 10; ++r) {
    std::string n = namen[size_t(r)].substr(0, 8);
    n.resize(8, ' ');
    for (char c : n) b.push_back(uint8_t(c));
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(punkte[size_t(r)]) >> (8 * i)));
  }
  return b;
}

std::vector<uint8_t> Muster(size_t n, uint32_t saat) {
  std::vector<uint8_t> b(n);
  uint32_t z = saat;
  for (auto& c : b) {
    z = z * 1103515245u + 12345u;
    c = uint8_t(z >> 16);
  }
  return b;
}

TEST(FehlerHighscore, EveryLengthReadsAsSpecifiedAndSavesWhole) {
  Ordner d("laengen");
  const fs::path datei = d.p / "hiscore.dat";
  std::vector<size_t> laengen;
  for (size_t n = 0; n <= 121; ++n) laengen.push_back(n);
  for (size_t n : {132u, 200u, 1000u, 65536u}) laengen.push_back(n);
  for (size_t n : laengen) {
    SCOPED_TRACE("length " + std::to_string(n));
    for (uint32_t saat : {1u, 77u}) {
      const std::vector<uint8_t> vorher = Muster(n, saat + uint32_t(n));
      Schreib(datei, vorher);
      Spielfenster s;
      s.highscore.HighscoreOrdner = d.p.string();
      s.HighscoreLaden();
      std::array<std::string, 11> namen;
      std::array<int32_t, 11> punkte{};
      Erwartet(vorher, namen, punkte);
      for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(HighscoreNamen[size_t(r)], namen[size_t(r)]) << "rank " << r;
        EXPECT_EQ(HighscorePunkte[size_t(r)], punkte[size_t(r)]) << "rank " << r;
      }
      EXPECT_EQ(Lies(datei), vorher) << "reading changed the file";
      // Saved again: the table as read, whole, and nothing after it lost.
      s.HighscoreSpeichern();
      const std::vector<uint8_t> nachher = Lies(datei);
      ASSERT_EQ(nachher.size(), std::max<size_t>(n, 120));
      const std::vector<uint8_t> tabelle = Bytes(namen, punkte);
      EXPECT_TRUE(std::equal(tabelle.begin(), tabelle.end(), nachher.begin()));
      for (size_t i = 120; i < n; ++i) ASSERT_EQ(nachher[i], vorher[i]) << "byte " << i;
      if (n >= 120) {
        EXPECT_EQ(nachher, vorher) << "a whole table saves to the same bytes";
      }
    }
  }
}

TEST(FehlerHighscore, AMissingFileIsCreatedEmpty) {
  Ordner d("fehlt");
  Spielfenster s;
  s.highscore.HighscoreOrdner = d.p.string();
  s.HighscoreLaden();
  std::vector<uint8_t> leer;
  for (int r = 0; r < 10; ++r) {
    for (int i = 0; i < 8; ++i) leer.push_back(' ');
    for (int i = 0; i < 4; ++i) leer.push_back(0);
  }
  EXPECT_EQ(Lies(d.p / "hiscore.dat"), leer);
}

TEST(FehlerHighscore, TheWholeProgramWithDamagedFiles) {
  // Short, long and random files through start-up, a round, ranking and the
  // highscore page: the program runs, and the file it leaves is the table as
  // read with the round's score ranked into it.
  Umgebung u("quorvane_gibt_es_nicht");
  const Skript sk = Laden("rakete");
  for (size_t n : {0u, 11u, 119u, 300u}) {
    SCOPED_TRACE("length " + std::to_string(n));
    const std::vector<uint8_t> vorher = Muster(n, uint32_t(n) * 31u + 5u);
    Optionen o;
    o.hiscore = vorher;
    const Ergebnis e = Spielen(sk, o);
    EXPECT_EQ(e.status, 0) << e.fehler;
    EXPECT_EQ(e.runden, 1);
    std::array<std::string, 11> namen;
    std::array<int32_t, 11> punkte{};
    Erwartet(vorher, namen, punkte);
    // The ranking: below every equal score; rank 11 changes nothing.
    int32_t i = 10;
    while (i > 0 && punkte[size_t(i)] < e.punkte) --i;
    const int32_t rang = i + 1;
    if (rang <= 10) {
      for (int32_t k = 10; k > rang; --k) {
        namen[size_t(k)] = namen[size_t(k - 1)];
        punkte[size_t(k)] = punkte[size_t(k - 1)];
      }
      namen[size_t(rang)] = std::string(8, ' ');
      punkte[size_t(rang)] = e.punkte;
    }
    std::vector<uint8_t> erwartet = Bytes(namen, punkte);
    for (size_t b = 120; b < n; ++b) erwartet.push_back(vorher[b]);
    EXPECT_EQ(Hex(e.hiscore), Hex(erwartet));
  }
}

using dateien::AlsNutzer;
using dateien::Niemand;

// The messages about the table in what the program wrote to stderr.
int Meldungen(const std::string& fehler) {
  int n = 0;
  for (size_t i = fehler.find("quorvane: Die Highscore-Liste"); i != std::string::npos;
       i = fehler.find("quorvane: Die Highscore-Liste", i + 1))
    ++n;
  return n;
}

TEST(FehlerHighscore, ReadOnlyFileAndReadOnlyFolder) {
  Ordner d("nurlesen");
  const fs::path datei = d.p / "hiscore.dat";
  const std::vector<uint8_t> inhalt = Muster(120, 9);
  if (getuid() == 0 && chown(d.p.c_str(), Niemand, Niemand) != 0) GTEST_SKIP() << "cannot hand the folder over";

  // A read-only file in a writable folder: it reads; saving fails, ranking
  // keeps the new table in memory, where the next read still finds it; the
  // file stays as it was.
  Schreib(datei, inhalt);
  fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int a = AlsNutzer(Niemand, [&] {
    Spielfenster s;
    s.highscore.HighscoreOrdner = d.p.string();
    s.HighscoreLaden();
    std::array<std::string, 11> namen;
    std::array<int32_t, 11> punkte{};
    Erwartet(inhalt, namen, punkte);
    for (size_t r = 1; r <= 10; ++r)
      if (HighscoreNamen[r] != namen[r] || HighscorePunkte[r] != punkte[r]) return 2;
    try {
      s.HighscoreSpeichern();
      return 3;
    } catch (const Fehlschlag&) {
    }
    s.HighscoreEinfuegen(0x7fffffff);
    s.HighscoreLaden();
    const size_t rang = size_t(HighscoreRang);
    if (rang < 1 || rang > 9 || HighscorePunkte[rang] != 0x7fffffff || HighscoreNamen[rang + 1] != namen[rang])
      return 4;
    return Lies(datei) == inhalt ? 0 : 5;
  });
  if (a == 99) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(a, 0) << "2: read wrongly, 3: a write did not fail, 4: the ranked table is not kept, 5: the file changed";

  // The whole program with that file: start-up and the highscore page read
  // it; the round's end ranks the score in memory and says once that the
  // table cannot be kept; the round is not abandoned and the file stays.
  const int c = AlsNutzer(Niemand, [&] {
    Umgebung env("quorvane_gibt_es_nicht");
    Optionen o;
    o.ordner = d.p.string();
    ::testing::internal::CaptureStderr();
    const Ergebnis e = Spielen(Laden("rakete"), o);
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    if (e.status != 0) return 1;
    if (e.merkmale.count("abgebrochen") || !e.merkmale.count("seite3")) return 2;
    if (Meldungen(fehler) != 1) return 3;
    return Lies(datei) == inhalt ? 0 : 4;
  });
  EXPECT_EQ(c, 0) << "1: the program did not end by Escape, 2: the round was abandoned, 3: not one message, "
                     "4: the file changed";

  // A read-only folder without the file: the table cannot be created; the
  // game goes on with an empty table in memory; no file, not even a partial
  // one, is left.
  fs::remove(datei);
  fs::permissions(d.p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (getuid() == 0 && chown(d.p.c_str(), 0, 0) != 0) GTEST_SKIP() << "cannot take the folder back";
  const int b = AlsNutzer(Niemand, [&] {
    Spielfenster s;
    s.highscore.HighscoreOrdner = d.p.string();
    s.HighscoreLaden();
    for (size_t r = 1; r <= 10; ++r)
      if (HighscoreNamen[r] != "        " || HighscorePunkte[r] != 0) return 1;
    if (!fs::is_empty(d.p)) return 2;
    return 0;
  });
  EXPECT_EQ(b, 0) << "1: the table is not empty, 2: a file was left";

  // The whole program there starts, runs a round, ranks its score and ends
  // by Escape, with one message that the table cannot be kept.
  const int e2 = AlsNutzer(Niemand, [&] {
    Umgebung env("quorvane_gibt_es_nicht");
    Optionen o;
    o.ordner = d.p.string();
    ::testing::internal::CaptureStderr();
    const Ergebnis e = Spielen(Laden("rakete"), o);
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    if (e.status != 0 || e.runden != 1 || !e.merkmale.count("seite3")) return 1;
    if (Meldungen(fehler) != 1) return 2;
    return fs::is_empty(d.p) ? 0 : 3;
  });
  EXPECT_EQ(e2, 0) << "1: the program did not start and run, 2: not one message, 3: a file was left";
}

TEST(FehlerHighscore, AFifoInPlaceOfTheTableNeitherHangsNorStopsTheGame) {
  // Two rounds, their results on the highscore page, Escape there: the game
  // runs with the table in memory and says once that it cannot be kept.
  Ordner d("fifo");
  const fs::path datei = d.p / "hiscore.dat";
  ASSERT_EQ(mkfifo(datei.c_str(), 0644), 0);
  Umgebung env("quorvane_gibt_es_nicht");
  Optionen o;
  o.ordner = d.p.string();
  alarm(120);  // a wait on the FIFO ends the test program here
  ::testing::internal::CaptureStderr();
  const Ergebnis e = Spielen(Laden("zwei_runden"), o);
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  alarm(0);
  EXPECT_EQ(e.status, 0) << e.fehler;
  EXPECT_EQ(e.runden, 2);
  EXPECT_TRUE(e.merkmale.count("escape_menue"));
  EXPECT_EQ(Meldungen(fehler), 1) << fehler;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(datei)));
}

TEST(FehlerHighscore, AFailedSaveKeepsTheNameUntilASaveWorks) {
  // The player's own table turns read-only while a name is typed: Enter
  // says that the save failed, the entry stays open and the page goes on
  // showing the name; once the file is writable again Enter stores it and
  // says so. A file that changes by itself after a failed save is the table
  // again.
  Ordner d("wieder");
  const fs::path datei = d.p / "hiscore.dat";
  Schreib(datei, dateien::Tabelle({{"ERST", 300}}));
  if (getuid() == 0 && (chown(d.p.c_str(), Niemand, Niemand) != 0 || chown(datei.c_str(), Niemand, Niemand) != 0))
    GTEST_SKIP() << "cannot hand the files over";
  const int r = AlsNutzer(Niemand, [&] {
    Spielfenster s;
    dateien::RundeVorbei(s, d.p, 105);
    if (HighscoreRang != 2) return 1;
    chmod(datei.c_str(), 0444);
    s.menue.EingabeName = "ALICE";
    ::testing::internal::CaptureStderr();
    s.Form_KeyPress(13);
    s.HighscoreLaden();  // the page's next frame
    if (!s.menue.EintragOffen || HighscoreNamen[2] != "ALICE   ") return 2;
    chmod(datei.c_str(), 0644);
    s.Form_KeyPress(13);
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    if (s.menue.EintragOffen) return 3;
    if (fehler.find("konnte nicht gespeichert") == std::string::npos ||
        fehler.find("wurde gespeichert") == std::string::npos)
      return 4;
    if (Lies(datei) != dateien::Tabelle({{"ERST", 300}, {"ALICE", 105}})) return 5;

    s.menue.EintragOffen = true;
    s.menue.EingabeName = "ALICIA";
    chmod(datei.c_str(), 0444);
    s.Form_KeyPress(13);
    Schreib(d.p / "neu", dateien::Tabelle({{"ANDERS", 50}}));
    fs::rename(d.p / "neu", datei);
    s.HighscoreLaden();
    return HighscoreNamen[1] == "ANDERS  " && HighscorePunkte[2] == 0 ? 0 : 6;
  });
  if (r == 99) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(r, 0) << "1: ranked wrongly, 2: the name is gone after the failed save, 3: the second save failed, "
                     "4: not told, 5: the file lacks the name, 6: the changed file is not the table";
}

TEST(FehlerHighscore, ASharedTableKeepsItsOwnerAndGroup) {
  // A table of root's, writable for the group of another user, in a folder
  // that user may write: that user's save would hand the file to them, so it
  // is written in place. Root saving that user's table replaces it and hands
  // the new file back to its owner.
  if (getuid() != 0) GTEST_SKIP() << "needs root to hand files to another user";
  Ordner d("besitzer");
  const fs::path datei = d.p / "hiscore.dat";
  fs::permissions(d.p, fs::perms::all);
  Schreib(datei, dateien::Tabelle({{"ERST", 300}}));
  ASSERT_EQ(chown(datei.c_str(), 0, Niemand), 0);
  ASSERT_EQ(chmod(datei.c_str(), 0664), 0);
  const int r = AlsNutzer(Niemand, [&] {
    Spielfenster s;
    s.highscore.HighscoreOrdner = d.p.string();
    s.HighscoreEinfuegen(500);
    return s.highscore.HighscoreVoraus ? 1 : 0;
  });
  EXPECT_EQ(r, 0) << "the save failed";
  struct stat st {};
  ASSERT_EQ(stat(datei.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, Niemand);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Lies(datei), dateien::Tabelle({{"", 500}, {"ERST", 300}}));

  ASSERT_EQ(chown(datei.c_str(), Niemand, Niemand), 0);
  Spielfenster s;
  s.highscore.HighscoreOrdner = d.p.string();
  s.HighscoreEinfuegen(600);
  ASSERT_EQ(stat(datei.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, Niemand);
  EXPECT_EQ(st.st_gid, Niemand);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Lies(datei), dateien::Tabelle({{"", 600}, {"", 500}, {"ERST", 300}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(d.p), fs::directory_iterator()), 1);
}

TEST(FehlerHighscore, AWritableTableInAFolderThatTakesNoFileIsWrittenInPlace) {
  Ordner d("inplatz");
  const fs::path datei = d.p / "hiscore.dat";
  Schreib(datei, dateien::Tabelle({{"ERST", 300}}));
  fs::permissions(d.p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  if (getuid() == 0 && chown(datei.c_str(), Niemand, Niemand) != 0) GTEST_SKIP() << "cannot hand the file over";
  const int r = AlsNutzer(Niemand, [&] {
    Spielfenster s;
    dateien::RundeVorbei(s, d.p, 500);
    s.menue.EingabeName = "ANNA";
    s.NamenSpeichern();
    return s.menue.EintragOffen ? 1 : 0;
  });
  if (r == 99) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(r, 0) << "the name was not stored";
  EXPECT_EQ(Lies(datei), dateien::Tabelle({{"ANNA", 500}, {"ERST", 300}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(d.p), fs::directory_iterator()), 1);
}

// ------------------------------------------------------------------ the data folder

TEST(FehlerOrdner, TheDataFolderFollowsTheXdgRulesAndFallsBackToTheProgramFolder) {
  // As a user who cannot write the program's folder. A relative or empty
  // XDG_DATA_HOME is ignored; without HOME, or with one that cannot be
  // written, the program's folder is kept (where saving then fails and the
  // table lives in memory).
  Ordner d("daten");
  const std::string programm = (d.p / "programm").string(), heim = (d.p / "heim").string(),
                    xdg = (d.p / "xdg").string(), zu = (d.p / "zu").string();
  for (const auto& o : {programm, heim, xdg, zu}) fs::create_directory(o);
  fs::permissions(d.p, fs::perms::all);
  if (getuid() == 0 && (chown(heim.c_str(), Niemand, Niemand) != 0 || chown(xdg.c_str(), Niemand, Niemand) != 0))
    GTEST_SKIP() << "cannot hand the folders over";
  struct Fall {
    const char* xdg;
    const char* home;
    std::string ordner;
  };
  const std::vector<Fall> faelle = {
      {nullptr, heim.c_str(), heim + "/.local/share/quorvane"},
      {"relativ/daten", heim.c_str(), heim + "/.local/share/quorvane"},
      {"", heim.c_str(), heim + "/.local/share/quorvane"},
      {xdg.c_str(), heim.c_str(), xdg + "/quorvane"},
      {nullptr, nullptr, programm},
      {"", "", programm},
      {nullptr, zu.c_str(), programm},
  };
  const int r = AlsNutzer(Niemand, [&] {
    if (chdir(heim.c_str()) != 0) return 100;
    for (size_t i = 0; i < faelle.size(); ++i) {
      if (win::DatenOrdnerAus(programm, faelle[i].xdg, faelle[i].home) != faelle[i].ordner) return int(i) + 1;
      if (fs::exists(heim + "/relativ")) return 50;
    }
    return 0;
  });
  if (r == 99) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(r, 0) << "case " << r << " (1-based) gave another folder; 50: a folder under the current one";
  // A program folder that can be written is the data folder.
  EXPECT_EQ(win::DatenOrdnerAus(heim, nullptr, nullptr), heim);
}

TEST(FehlerHighscore, AFullDiskLeavesNoPartialTable) {
  // The disk fills up while the table is written (a file size limit of 60
  // bytes stands in for it): the file must hold either the old table or the
  // new one, never the first half of the new one over the old one.
  Ordner d("voll");
  const fs::path datei = d.p / "hiscore.dat";
  const std::vector<uint8_t> alt = Muster(120, 3);
  Schreib(datei, alt);
  const int r = AlsNutzer(getuid(), [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze{60, 60};
    setrlimit(RLIMIT_FSIZE, &grenze);
    Spielfenster s;
    s.highscore.HighscoreOrdner = d.p.string();
    s.HighscoreLaden();
    for (int rr = 1; rr <= 10; ++rr) {
      HighscoreNamen[size_t(rr)] = "NEU     ";
      HighscorePunkte[size_t(rr)] = 7;
    }
    try {
      s.HighscoreSpeichern();
    } catch (const Fehlschlag&) {
    }
    return 0;
  });
  ASSERT_EQ(r, 0);
  const std::vector<uint8_t> jetzt = Lies(datei);
  std::array<std::string, 11> namen;
  std::array<int32_t, 11> punkte{};
  for (int rr = 1; rr <= 10; ++rr) namen[size_t(rr)] = "NEU     ", punkte[size_t(rr)] = 7;
  EXPECT_TRUE(jetzt == alt || jetzt == Bytes(namen, punkte)) << "a partial table: " << Hex(jetzt);
}

// ------------------------------------------------------------------ the screen lost during a round

struct Unterbrechung {
  const char* name;
  std::vector<std::string> weg, da;  // the inputs that take the screen away and give it back
};

class Bildschirm : public ::testing::TestWithParam<Unterbrechung> {};

// The script with the interruption put in at time x, lasting g ms: every
// later input moves by g, so that it meets the same frame.
Skript MitUnterbrechung(const Skript& s, uint32_t x, uint32_t g, const Unterbrechung& u) {
  Skript t = s;
  t.eingaben.clear();
  bool drin = false;
  auto setze = [&](uint32_t zeit, const std::vector<std::string>& was) {
    for (const auto& w : was) t.eingaben.push_back(SkriptLesen(std::to_string(zeit) + " " + w + "\n").eingaben[0]);
  };
  for (const Eingabe& e : s.eingaben) {
    if (!drin && e.t > x) {
      setze(x, u.weg);
      setze(x + g, u.da);
      drin = true;
    }
    Eingabe v = e;
    if (e.t > x) v.t += g;
    t.eingaben.push_back(v);
  }
  return t;
}

TEST_P(Bildschirm, TheGameClockStandsStillWhileItIsAway) {
  const Unterbrechung& u = GetParam();
  Umgebung env("quorvane_gibt_es_nicht");
  const Skript sk = Laden("bombe");

  // The run without interruption: game time frame by frame, and the moment
  // (an event point after a flip) some 6 s into the round.
  std::vector<int32_t> zeiten;
  uint32_t x = 0;
  Optionen o;
  o.hashTeile = Alles & ~uint32_t(Uhr);
  o.nachBild = [&](Treiber& t) {
    zeiten.push_back(t.spiel.ablauf.Modus == -1 ? t.spiel.runde.Spielzeit : -1);
    if (x == 0 && t.spiel.ablauf.Modus == -1 && t.spiel.runde.Spielzeit >= 6000) x = t.jetzt;
  };
  const Ergebnis ohne = Spielen(sk, o);
  ASSERT_EQ(ohne.status, 0) << ohne.fehler;
  ASSERT_GT(x, 0u);

  Ergebnis mit[2];
  const uint32_t dauer[2] = {40, 600000};  // 40 ms, ten minutes
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(std::to_string(dauer[k]) + " ms away");
    std::vector<int32_t> z;
    int32_t bildZeitDanach = -1;
    int64_t unterbrochen = -1;
    Optionen m;
    m.hashTeile = Alles & ~uint32_t(Uhr);
    m.nachBild = [&](Treiber& t) {
      z.push_back(t.spiel.ablauf.Modus == -1 ? t.spiel.runde.Spielzeit : -1);
      if (unterbrochen >= 0 && t.bild == unterbrochen + 2) bildZeitDanach = t.spiel.runde.BildZeit;
    };
    m.beiDoEvents = [&](Treiber& t) {
      if (unterbrochen < 0 && t.jetzt == x && t.neueZeit) unterbrochen = t.bild;
    };
    mit[k] = Spielen(MitUnterbrechung(sk, x, dauer[k], u), m);
    EXPECT_EQ(mit[k].status, 0) << mit[k].fehler;
    EXPECT_TRUE(mit[k].merkmale.count("fokus")) << "the screen was never away";
    // Frame by frame the same game time as without the interruption: no
    // frame ran while the screen was away and the clock did not move on.
    EXPECT_EQ(z.size(), zeiten.size());
    size_t i = 0;
    while (i < z.size() && i < zeiten.size() && z[i] == zeiten[i]) ++i;
    if (i < z.size() && i < zeiten.size())
      ADD_FAILURE() << "frame " << i << ": game time " << z[i] << " instead of " << zeiten[i];
    // The first frame after it advances the world by the capped 50 ms, as
    // after a pause.
    EXPECT_EQ(bildZeitDanach, 50);
  }
  // How long the screen was away does not matter.
  EXPECT_EQ(Hex64(mit[0].laufHash), Hex64(mit[1].laufHash));
  EXPECT_EQ(Hex64(mit[0].endHash), Hex64(mit[1].endHash));
}

INSTANTIATE_TEST_SUITE_P(
    Arten, Bildschirm,
    ::testing::Values(Unterbrechung{"focus", {"fokus weg"}, {"fokus da"}},
                      Unterbrechung{"minimised", {"fokus weg", "fenster weg"}, {"fenster da", "fokus da"}}),
    [](const auto& i) { return std::string(i.param.name); });

// The window hidden or minimised without losing the focus: the platform
// reports only that it was hidden; the game waits for the screen and holds
// the round's clock just as for a lost focus.
INSTANTIATE_TEST_SUITE_P(NurVerborgen, Bildschirm,
                         ::testing::Values(Unterbrechung{"hidden", {"fenster weg"}, {"fenster da"}}),
                         [](const auto& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ internal faults

// Input by the round's own clock, the same in every run: drive right, get
// out, fly up and about, take a plate, drop it.
struct Bediener {
  int menue = 0;
  std::array<bool, 256> gehalten{};
};

void Bedienen(Treiber& t, Bediener& b) {
  const Spielfenster& s = t.spiel;
  int& menue = b.menue;
  auto taste = [&](int32_t vk, bool an) {
    if (b.gehalten[size_t(vk)] == an) return;
    b.gehalten[size_t(vk)] = an;
    win::Ereignis e;
    e.art = an ? win::Ereignis::Art::KeyDown : win::Ereignis::Art::KeyUp;
    e.code = vk;
    t.Sende(e);
  };
  auto maus = [&](win::Ereignis::Art a) {
    win::Ereignis e;
    e.art = a;
    e.x = 110;
    e.y = 205;
    e.knopf = a == win::Ereignis::Art::MouseMove ? 0 : 1;
    t.Sende(e);
  };
  if (s.ablauf.Modus != -1) b.gehalten.fill(false);
  if (s.ablauf.Modus == 1) {
    maus(win::Ereignis::Art::MouseUp);
    return;
  }
  if (s.ablauf.Modus == 2) {
    const int k = menue++ % 6;
    if (k == 1) maus(win::Ereignis::Art::MouseMove);
    if (k == 3) maus(win::Ereignis::Art::MouseDown);
    if (k == 4) maus(win::Ereignis::Art::MouseUp);
    return;
  }
  menue = 0;
  const int32_t z = s.runde.Spielzeit;
  struct Schritt {
    int32_t ab, bis, vk;
  };
  static constexpr Schritt plan[] = {{100, 2500, VK_RECHTS}, {2600, 2700, VK_UNTEN}, {2800, 3500, VK_OBEN},
                                     {2900, 3300, VK_LINKS}, {3600, 3700, VK_Y},     {3800, 3900, VK_Y},
                                     {4200, 4300, VK_Y},     {4400, 6000, VK_RECHTS}, {5000, 5600, VK_OBEN}};
  for (int32_t vk : {VK_RECHTS, VK_LINKS, VK_OBEN, VK_UNTEN, VK_Y}) {
    bool an = false;
    for (const Schritt& p : plan)
      if (p.vk == vk && z >= p.ab && z < p.bis) an = true;
    taste(vk, an);
  }
}

// The fields a round keeps from the one before (speeds, the cannon's
// elevation, the plate's position, the plasma positions, the shot slots'
// last positions): they are copied over to make a fresh start comparable.
struct Uebertrag {
  uint64_t zufall = 0;
  float spielerVx = 0, spielerVy = 0, platteX = 0, platteY = 0, platteVx = 0, platteVy = 0, bombeVx = 0, bombeVy = 0;
  float kanonenHub = 0;
  int32_t kanonenWinkel = 0;
  std::array<float, 11> plasmaX{}, plasmaY{}, plasmaVx{}, plasmaVy{};
  std::array<double, 11> schussX{}, schussY{}, schussDx{}, schussDy{};

  void Von(const Spielfenster& s) {
    zufall = s.ablauf.ZufallsZustand;
    spielerVx = s.spieler.SpielerVx, spielerVy = s.spieler.SpielerVy, platteX = s.bombe.PlatteX,
    platteY = s.bombe.PlatteY;
    platteVx = s.bombe.PlatteVx, platteVy = s.bombe.PlatteVy, bombeVx = s.bombe.BombeVx, bombeVy = s.bombe.BombeVy;
    kanonenHub = s.waffen.KanonenHub, kanonenWinkel = s.waffen.KanonenWinkel;
    plasmaX = s.station.PlasmaX, plasmaY = s.station.PlasmaY, plasmaVx = s.station.PlasmaVx,
    plasmaVy = s.station.PlasmaVy;
    schussX = s.waffen.SchussX, schussY = s.waffen.SchussY, schussDx = s.waffen.SchussDx, schussDy = s.waffen.SchussDy;
  }
  void Nach(Spielfenster& s) const {
    s.ablauf.ZufallsZustand = zufall;
    s.spieler.SpielerVx = spielerVx, s.spieler.SpielerVy = spielerVy, s.bombe.PlatteX = platteX,
    s.bombe.PlatteY = platteY;
    s.bombe.PlatteVx = platteVx, s.bombe.PlatteVy = platteVy, s.bombe.BombeVx = bombeVx, s.bombe.BombeVy = bombeVy;
    s.waffen.KanonenHub = kanonenHub, s.waffen.KanonenWinkel = kanonenWinkel;
    s.station.PlasmaX = plasmaX, s.station.PlasmaY = plasmaY, s.station.PlasmaVx = plasmaVx,
    s.station.PlasmaVy = plasmaVy;
    s.waffen.SchussX = schussX, s.waffen.SchussY = schussY, s.waffen.SchussDx = schussDx, s.waffen.SchussDy = schussDy;
  }
};

constexpr int RundenBilder = 420;  // frames of the next round compared

// Escape as the window reports it, queued for the next event point.
void DrueckeEscape(Treiber& t) {
  win::Ereignis e;
  e.art = win::Ereignis::Art::KeyPress;
  e.code = 27;
  t.Sende(e);
}

TEST(FehlerIntern, AFaultAbandonsTheRoundAndTheNextStartsFresh) {
  Umgebung env("quorvane_gibt_es_nicht");
  Skript leer;
  leer.saat = 4242;
  std::mt19937 zufall(7);
  for (int versuch = 0; versuch < 3; ++versuch) {
    const int fehlerBild = 40 + int(zufall() % 380);  // frames into the first round
    SCOPED_TRACE("fault in frame " + std::to_string(fehlerBild) + " of the round");

    // The faulted run: the fault thrown at the round's event point.
    Bediener menue;
    int rundenBild = 0, runde = 0;
    int32_t vorModus = 0;
    bool geworfen = false, danachImMenue = false, ende = false;
    int32_t seiteDanach = -1;
    bool eintragDanach = true;
    Uebertrag u;
    std::vector<uint64_t> zweite;
    std::vector<uint8_t> hiscoreVorher, hiscoreDanach;
    Ordner d("intern");
    Optionen o;
    o.takt = Takt::Fest;
    o.ordner = d.p.string();
    o.grenze = 300000;
    o.beiDoEvents = [&](Treiber& t) {
      Spielfenster& s = t.spiel;
      const bool neueRunde = s.ablauf.Modus == -1 && vorModus != -1;
      vorModus = s.ablauf.Modus;
      if (neueRunde) {
        // The first event point of a round (inside its set-up, before it
        // draws a random number).
        ++runde;
        rundenBild = 0;
        if (runde == 1) hiscoreVorher = Lies(d.p / "hiscore.dat");
        if (runde == 2) u.Von(s);
      }
      if (runde == 1 && !geworfen && s.ablauf.Modus == -1 && t.neueZeit && rundenBild == fehlerBild) {
        geworfen = true;
        throw Fehlschlag(-1, "injected fault");
      }
    };
    o.nachBild = [&](Treiber& t) {
      Spielfenster& s = t.spiel;
      if (geworfen && !danachImMenue && s.ablauf.Modus == 2) {
        danachImMenue = true;
        seiteDanach = s.menue.MenueSeite;
        eintragDanach = s.menue.EintragOffen;
        hiscoreDanach = Lies(d.p / "hiscore.dat");
      }
      if (s.ablauf.Modus == -1) ++rundenBild;
      if (runde == 2 && s.ablauf.Modus == -1) {
        zweite.push_back(ZustandsHash(s, Runde));
        if (int(zweite.size()) >= RundenBilder && !ende) {
          ende = true;
          DrueckeEscape(t);
          return;
        }
      }
      if (!ende) Bedienen(t, menue);
    };
    ::testing::internal::CaptureStderr();
    const Ergebnis b = Spielen(leer, o);
    const std::string meldung = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(b.status, 0) << b.fehler;
    ASSERT_TRUE(geworfen);
    EXPECT_NE(meldung.find("abgebrochen"), std::string::npos) << meldung;
    EXPECT_TRUE(danachImMenue);
    EXPECT_EQ(seiteDanach, 2) << "back to the menu";
    EXPECT_FALSE(eintragDanach) << "an abandoned round is not ranked";
    EXPECT_EQ(hiscoreDanach, hiscoreVorher) << "an abandoned round is not ranked";
    EXPECT_TRUE(b.merkmale.count("abgebrochen"));
    ASSERT_EQ(int(zweite.size()), RundenBilder);

    // A fresh program whose first round starts from the same random state
    // and the same kept fields.
    Bediener menue2;
    bool gesetzt = false, ende2 = false;
    std::vector<uint64_t> frisch;
    Optionen f;
    f.takt = Takt::Fest;
    f.grenze = 300000;
    f.beiDoEvents = [&](Treiber& t) {
      if (t.spiel.ablauf.Modus == -1 && !gesetzt) {
        gesetzt = true;
        u.Nach(t.spiel);
      }
    };
    f.nachBild = [&](Treiber& t) {
      Spielfenster& s = t.spiel;
      if (s.ablauf.Modus == -1) {
        frisch.push_back(ZustandsHash(s, Runde));
        if (int(frisch.size()) >= RundenBilder && !ende2) {
          ende2 = true;
          DrueckeEscape(t);
          return;
        }
      }
      if (!ende2) Bedienen(t, menue2);
    };
    const Ergebnis r = Spielen(leer, f);
    ASSERT_EQ(r.status, 0) << r.fehler;
    ASSERT_EQ(frisch.size(), zweite.size());
    size_t i = 0;
    while (i < frisch.size() && frisch[i] == zweite[i]) ++i;
    EXPECT_EQ(i, frisch.size()) << "the round after the fault differs from a fresh one from its frame " << i;
  }
}

TEST(FehlerIntern, AFaultWhileDrawingLosesOnlyThatFrame) {
  // A fault thrown while a frame of the round is being drawn (at the event
  // point of its display check), and a sprite sheet gone for a while so that
  // its copies fail: the frames are not shown, the round goes on.
  Umgebung env("quorvane_gibt_es_nicht");
  const Skript sk = Laden("krater");
  int64_t bildBeimFehler = -1;
  int punkte = 0;
  bool geworfen = false;
  dd::SurfacePtr weg;
  int64_t wegBild = -1;
  int64_t flipsOhneBlatt = -1;
  Optionen o;
  bool vorFlip = false;
  o.beiDoEvents = [&](Treiber& t) {
    Spielfenster& s = t.spiel;
    if (s.ablauf.Modus != -1 || s.runde.Spielzeit < 2000) return;
    // The event point right after a flip is the frame's first; the one
    // after that lies inside the drawing.
    if (!geworfen && !t.neueZeit && vorFlip) {
      geworfen = true;
      bildBeimFehler = t.bild;
      punkte = s.runde.Punkte;
      vorFlip = false;
      throw Fehlschlag(-1, "injected while drawing");
    }
    vorFlip = t.neueZeit;
  };
  o.nachBild = [&](Treiber& t) {
    Spielfenster& s = t.spiel;
    if (s.ablauf.Modus != -1) return;
    if (geworfen && !weg && wegBild < 0 && s.runde.Spielzeit > 4000) {
      weg = s.katalog.AnzeigeBild;
      s.katalog.AnzeigeBild.reset();
      wegBild = t.bild;
    }
  };
  int64_t letzteBilder = 0;
  o.beiDoEvents = [&, alt = o.beiDoEvents](Treiber& t) {
    alt(t);
    Spielfenster& s = t.spiel;
    if (weg && s.ablauf.Modus == -1 && s.runde.Spielzeit > 4500) {
      flipsOhneBlatt = t.bild - wegBild;
      s.katalog.AnzeigeBild = weg;
      weg.reset();
    }
    letzteBilder = t.bild;
  };
  const Ergebnis e = Spielen(sk, o);
  EXPECT_EQ(e.status, 0) << e.fehler;
  EXPECT_TRUE(geworfen);
  EXPECT_EQ(e.modus, -1) << "the round still runs when Escape ends the program";
  EXPECT_FALSE(e.merkmale.count("abgebrochen"));
  EXPECT_GE(e.punkte, punkte);
  EXPECT_EQ(flipsOhneBlatt, 0) << "frames were shown without the status display's sheet";
  EXPECT_GT(e.bilder, bildBeimFehler + 10) << "the round goes on being drawn";
  (void)letzteBilder;
}

}  // namespace
