// The highscore table and its file: byte layout, ranking with ties, short
// and long files.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <new>
#include <vector>

#include "Dateien.h"
#include "app/Spielfenster.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

namespace {

namespace fs = std::filesystem;

using dateien::LeseDatei;
using dateien::SchreibeDatei;
using dateien::Tabelle;

class HighscoreTest : public ::testing::Test {
 protected:
  void SetUp() override { spiel.highscore.HighscoreOrdner = ordner.string(); }
  fs::path Datei() const { return ordner / "hiscore.dat"; }

  dateien::Testordner ordner{"highscore"};
  Spielfenster spiel;
};

TEST_F(HighscoreTest, MissingFileCreatesEmptyTable) {
  spiel.HighscoreLaden();
  EXPECT_EQ(LeseDatei(Datei()), Tabelle({}));
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(HighscoreNamen[r], "        ");
    EXPECT_EQ(HighscorePunkte[r], 0);
  }
}

TEST_F(HighscoreTest, ReadsNamesAndLittleEndianScores) {
  SchreibeDatei(Datei(), Tabelle({{"ANNA", 70000}, {"B\xE4r", 258}, {"12345678", -1}}));
  spiel.HighscoreLaden();
  EXPECT_EQ(HighscoreNamen[1], "ANNA    ");
  EXPECT_EQ(HighscorePunkte[1], 70000);
  EXPECT_EQ(HighscoreNamen[2], "B\xE4r     ");
  EXPECT_EQ(HighscorePunkte[2], 258);
  EXPECT_EQ(HighscoreNamen[3], "12345678");
  EXPECT_EQ(HighscorePunkte[3], -1);
}

struct Rangfall {
  std::vector<int32_t> tabelle;
  int32_t score;
  int32_t rang;
  std::vector<int32_t> danach;
};

class RangTest : public HighscoreTest, public ::testing::WithParamInterface<Rangfall> {};

TEST_P(RangTest, RanksBelowEqualScoresAndShiftsTheRest) {
  const Rangfall& f = GetParam();
  std::vector<std::pair<std::string, int32_t>> e;
  for (size_t i = 0; i < f.tabelle.size(); ++i) e.push_back({"P" + std::to_string(i + 1), f.tabelle[i]});
  SchreibeDatei(Datei(), Tabelle(e));
  spiel.HighscoreEinfuegen(f.score);
  EXPECT_EQ(HighscoreRang, f.rang);
  spiel.HighscoreLaden();  // what was written
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(HighscorePunkte[r], f.danach[r - 1]) << "rank " << r;
  if (f.rang <= 10) {
    EXPECT_EQ(HighscoreNamen[f.rang], "        ");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, RangTest,
    ::testing::Values(
        // below an existing equal score
        Rangfall{{1000, 500, 250, 0, 0, 0, 0, 0, 0, 0}, 250, 4, {1000, 500, 250, 250, 0, 0, 0, 0, 0, 0}},
        // new best: the old rank 10 is dropped
        Rangfall{{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, 1200, 1,
                 {1200, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        // exactly the rank-10 score does not enter
        Rangfall{{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, 100, 11,
                 {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        // one point over rank 10
        Rangfall{{1000, 900, 800, 700, 600, 500, 450, 420, 400, 300}, 301, 10,
                 {1000, 900, 800, 700, 600, 500, 450, 420, 400, 301}},
        // 0 never enters a table of zeros
        Rangfall{{}, 0, 11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST_F(HighscoreTest, NameBytesArePaddedWithSpaces) {
  HighscoreNamen[1] = "ABC";
  HighscoreNamen[2] = "B\xE4r";
  for (int r = 3; r <= 10; ++r) HighscoreNamen[r] = "";
  spiel.HighscoreSpeichern();
  const auto d = LeseDatei(Datei());
  ASSERT_EQ(d.size(), 120u);
  EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + 8),
            (std::vector<uint8_t>{0x41, 0x42, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20}));
  EXPECT_EQ(std::vector<uint8_t>(d.begin() + 12, d.begin() + 20),
            (std::vector<uint8_t>{0x42, 0xE4, 0x72, 0x20, 0x20, 0x20, 0x20, 0x20}));
}

TEST_F(HighscoreTest, SavingKeepsBytesAfterTheTable) {
  std::vector<uint8_t> d = Tabelle({{"X", 5}});
  for (int i = 120; i < 200; ++i) d.push_back(uint8_t(i));
  SchreibeDatei(Datei(), d);
  spiel.HighscoreEinfuegen(7);
  const auto danach = LeseDatei(Datei());
  ASSERT_EQ(danach.size(), 200u);
  EXPECT_TRUE(std::equal(d.begin() + 120, d.end(), danach.begin() + 120));
  EXPECT_EQ(danach[8], 7);  // rank 1 now holds 7
}

TEST_F(HighscoreTest, ShortFileReadsMissingBytesAsSpacesAndZero) {
  const std::vector<uint8_t> voll = Tabelle({{"ANNA", 0x01020304}, {"BERT", 0x7fffffff}});
  for (size_t laenge = 0; laenge < 120; ++laenge) {
    SchreibeDatei(Datei(), std::vector<uint8_t>(voll.begin(), voll.begin() + long(laenge)));
    spiel.HighscoreLaden();
    std::vector<uint8_t> erwartet = Tabelle({});
    std::copy(voll.begin(), voll.begin() + long(laenge), erwartet.begin());
    spiel.HighscoreSpeichern();
    EXPECT_EQ(LeseDatei(Datei()), erwartet) << "length " << laenge;
  }
}

TEST_F(HighscoreTest, UnwritableFolderLeavesAnEmptyTableInMemory) {
  // As a user the folder's mode binds: root writes into read-only folders.
  const bool root = geteuid() == 0;
  if (root && chown(ordner.c_str(), dateien::Niemand, dateien::Niemand) != 0) GTEST_SKIP() << "cannot hand the folder over";
  fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
  const int r = dateien::AlsNutzer(root ? dateien::Niemand : geteuid(), [&] {
    try {
      spiel.HighscoreLaden();
    } catch (...) {
      return 2;
    }
    if (HighscoreNamen[1] != "        ") return 3;
    return fs::exists(Datei()) ? 4 : 0;
  });
  EXPECT_EQ(r, 0) << "2: the read failed, 3: the table in memory is not empty, 4: a file was written";
}

// ------------------------------------------------------------------ what lies in the folder

std::set<std::string> Namen(const fs::path& ordner) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(ordner)) n.insert(e.path().filename().string());
  return n;
}

// The messages about the table the program has written to stderr.
int Meldungen(const std::string& text) {
  int n = 0;
  const std::string m = "quorvane: Die Highscore-Liste";
  for (size_t i = text.find(m); i != std::string::npos; i = text.find(m, i + 1)) ++n;
  return n;
}

TEST_F(HighscoreTest, AnythingButARegularFileIsAnUnreadableTable) {
  // Neither a wait nor a write: the game goes on with the table in memory,
  // ranks into it, and says once that the table cannot be kept.
  SchreibeDatei(ordner / "echt", Tabelle({{"ECHT", 900}}));
  const std::vector<std::pair<std::string, std::function<void()>>> faelle = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(Datei().c_str(), 0644), 0); }},
      {"folder", [&] { fs::create_directory(Datei()); }},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", Datei()); }},
      {"link to a link", [&] {
         fs::create_symlink(ordner / "echt", ordner / "zwischen");
         fs::create_symlink(ordner / "zwischen", Datei());
       }},
  };
  for (const auto& [name, anlegen] : faelle) {
    SCOPED_TRACE(name);
    fs::remove_all(Datei());
    fs::remove(ordner / "zwischen");
    anlegen();
    const auto art = fs::symlink_status(Datei()).type();
    for (int r = 1; r <= 10; ++r) HighscoreNamen[r] = "        ", HighscorePunkte[r] = 0;  // as at start-up
    Spielfenster s;
    s.highscore.HighscoreOrdner = ordner.string();
    alarm(20);  // a wait on the FIFO would end the test here
    ::testing::internal::CaptureStderr();
    s.HighscoreLaden();
    s.HighscoreLaden();
    s.HighscoreEinfuegen(500);
    s.HighscoreLaden();
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    alarm(0);
    EXPECT_EQ(Meldungen(fehler), 1) << fehler;
    EXPECT_EQ(HighscoreRang, 1);
    EXPECT_EQ(HighscorePunkte[1], 500);
    EXPECT_EQ(fs::symlink_status(Datei()).type(), art);
    EXPECT_EQ(LeseDatei(ordner / "echt"), Tabelle({{"ECHT", 900}}));
  }
}

TEST_F(HighscoreTest, ALinkedTableIsWrittenBesideItsTarget) {
  // hiscore.dat links to a table in a shared folder: the link stays, the
  // table there gets the round, nothing is left in either folder.
  fs::create_directory(ordner / "geteilt");
  SchreibeDatei(ordner / "geteilt" / "tafel", Tabelle({{"ANNA", 900}}));
  fs::create_symlink("geteilt/tafel", Datei());
  spiel.HighscoreEinfuegen(500);
  EXPECT_TRUE(fs::is_symlink(Datei()));
  EXPECT_EQ(LeseDatei(ordner / "geteilt" / "tafel"), Tabelle({{"ANNA", 900}, {"", 500}}));
  EXPECT_EQ(Namen(ordner), (std::set<std::string>{"geteilt", "hiscore.dat"}));
  EXPECT_EQ(Namen(ordner / "geteilt"), (std::set<std::string>{"tafel"}));
}

TEST_F(HighscoreTest, ALinkPlantedUnderTheOldTemporaryNameIsLeftAlone) {
  // Someone who may write the folder plants hiscore.dat.neu -> a file of the
  // player's: saving neither writes through it nor removes it.
  SchreibeDatei(ordner / "opfer", {'b', 'l', 'e', 'i', 'b', 't'});
  fs::create_symlink(ordner / "opfer", ordner / "hiscore.dat.neu");
  spiel.HighscoreEinfuegen(500);
  EXPECT_EQ(LeseDatei(ordner / "opfer"), (std::vector<uint8_t>{'b', 'l', 'e', 'i', 'b', 't'}));
  EXPECT_TRUE(fs::is_symlink(ordner / "hiscore.dat.neu"));
  EXPECT_EQ(LeseDatei(Datei()), Tabelle({{"", 500}}));
  EXPECT_EQ(Namen(ordner), (std::set<std::string>{"hiscore.dat", "hiscore.dat.neu", "opfer"}));
}

TEST_F(HighscoreTest, TheNameGoesOntoTheRoundsRowWhereverItIsNow) {
  // The round's row is found again at save time: the file deleted during
  // the entry gets the round back; pushed out of the table by ten better
  // results, the entry closes and the file stays as the others left it.
  SchreibeDatei(Datei(), Tabelle({{"ERST", 300}}));
  dateien::RundeVorbei(spiel, ordner, 105);
  ASSERT_EQ(HighscoreRang, 2);
  fs::remove(Datei());
  spiel.menue.EingabeName = "ALICE";
  spiel.NamenSpeichern();
  EXPECT_FALSE(spiel.menue.EintragOffen);
  EXPECT_EQ(LeseDatei(Datei()), Tabelle({{"ALICE", 105}}));

  spiel.menue.EintragOffen = true;
  spiel.HighscoreEinfuegen(105);
  std::vector<std::pair<std::string, int32_t>> besser;
  for (int r = 1; r <= 10; ++r) besser.push_back({"B" + std::to_string(r), 1000 - r});
  SchreibeDatei(Datei(), Tabelle(besser));
  spiel.NamenSpeichern();
  EXPECT_FALSE(spiel.menue.EintragOffen);
  EXPECT_EQ(LeseDatei(Datei()), Tabelle(besser));
}

// ------------------------------------------------------------------ two copies at once

// Counters the copies of a test share across fork().
struct Zaehler {
  std::atomic<int> schreibfehler{0}, lesefehler{0}, fremd{0}, gelesen{0}, fertig{0};
};

Zaehler* GeteilteZaehler() {
  void* p = mmap(nullptr, sizeof(Zaehler), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : new (p) Zaehler;
}

// Two copies save their own table over and over while a third reads it. Every
// save works, and every read sees one of the two tables, never an empty or a
// torn one. QUORVANE_HIGHSCORE_DRUCK=n saves n times per copy (300 if unset).
TEST_F(HighscoreTest, TwoCopiesSavingAtOnceNeitherFailNorShowAnythingButATable) {
  const char* n_text = std::getenv("QUORVANE_HIGHSCORE_DRUCK");
  const int n = n_text ? std::atoi(n_text) : 300;
  Zaehler* z = GeteilteZaehler();
  ASSERT_NE(z, nullptr);
  auto tabelle_von = [](int kopie) {
    std::vector<std::pair<std::string, int32_t>> e;
    for (int r = 1; r <= 10; ++r) e.push_back({"KOPIE " + std::to_string(kopie), 1000 * kopie - r});
    return Tabelle(e);
  };
  SchreibeDatei(Datei(), tabelle_von(1));
  const std::string ordner_text = ordner.string();
  std::vector<pid_t> kinder;
  for (int kopie = 1; kopie <= 3; ++kopie) {
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind != 0) {
      kinder.push_back(kind);
      continue;
    }
    Spielfenster s;
    s.highscore.HighscoreOrdner = ordner_text;
    if (kopie <= 2) {
      for (int r = 1; r <= 10; ++r) {
        HighscoreNamen[size_t(r)] = "KOPIE " + std::to_string(kopie);
        HighscorePunkte[size_t(r)] = 1000 * kopie - r;
      }
      for (int i = 0; i < n; ++i) {
        try {
          s.HighscoreSpeichern();
        } catch (const Fehlschlag&) {
          ++z->schreibfehler;
        }
      }
      ++z->fertig;
    } else {
      const auto a = tabelle_von(1), b = tabelle_von(2);
      while (z->fertig.load() < 2) {
        try {
          s.HighscoreLaden();
        } catch (const Fehlschlag&) {
          ++z->lesefehler;
          continue;
        }
        std::vector<std::pair<std::string, int32_t>> e;
        for (int r = 1; r <= 10; ++r) e.push_back({HighscoreNamen[size_t(r)], HighscorePunkte[size_t(r)]});
        const auto gelesen = Tabelle(e);
        if (gelesen != a && gelesen != b) ++z->fremd;
        ++z->gelesen;
      }
    }
    _exit(0);
  }
  for (const pid_t k : kinder) waitpid(k, nullptr, 0);
  std::printf("%d saves in each of two copies: %d failed; %d reads: %d failed, %d saw another table\n", n,
              z->schreibfehler.load(), z->gelesen.load() + z->lesefehler.load(), z->lesefehler.load(),
              z->fremd.load());
  EXPECT_EQ(z->schreibfehler.load(), 0);
  EXPECT_EQ(z->lesefehler.load(), 0);
  EXPECT_EQ(z->fremd.load(), 0);
  EXPECT_GT(z->gelesen.load(), 0);
  std::vector<std::string> rest;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename() != "hiscore.dat") rest.push_back(e.path().filename().string());
  EXPECT_TRUE(rest.empty()) << "left behind: " << rest.front();
  munmap(z, sizeof(Zaehler));
}

TEST_F(HighscoreTest, TwoCopiesSharingTheTableNameTheirOwnRows) {
  // Copy A ends a round with 105 and types; meanwhile copy B ends one with
  // 220, which moves A's row down, and saves BOB. A's name then goes onto
  // A's row, not onto the rank A had when its entry opened.
  SchreibeDatei(Datei(), Tabelle({{"ERST", 300}, {"ZWEIT", 100}}));
  int a_bereit[2], b_fertig[2];
  ASSERT_EQ(pipe(a_bereit), 0);
  ASSERT_EQ(pipe(b_fertig), 0);
  // A: rank, tell B, wait for B, store. B: wait for A, rank, store, tell A.
  auto kopie = [&](int32_t punkte, const char* name, bool zuerst) {
    const pid_t kind = fork();
    if (kind != 0) return kind;
    Spielfenster s;
    char c = 0;
    if (!zuerst && read(a_bereit[0], &c, 1) != 1) _exit(2);
    dateien::RundeVorbei(s, ordner, punkte);
    if (zuerst && (write(a_bereit[1], "x", 1) != 1 || read(b_fertig[0], &c, 1) != 1)) _exit(2);
    s.menue.EingabeName = name;
    s.NamenSpeichern();
    if (!zuerst && write(b_fertig[1], "x", 1) != 1) _exit(2);
    _exit(s.menue.EintragOffen ? 1 : 0);
  };
  const pid_t a = kopie(105, "ALICE", true);
  const pid_t b = kopie(220, "BOB", false);
  int sa = 0, sb = 0;
  waitpid(a, &sa, 0);
  waitpid(b, &sb, 0);
  for (int fd : {a_bereit[0], a_bereit[1], b_fertig[0], b_fertig[1]}) close(fd);
  EXPECT_EQ(sa, 0);
  EXPECT_EQ(sb, 0);
  EXPECT_EQ(LeseDatei(Datei()), Tabelle({{"ERST", 300}, {"BOB", 220}, {"ALICE", 105}, {"ZWEIT", 100}}));
}

}  // namespace
