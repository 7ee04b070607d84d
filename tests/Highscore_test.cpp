// The highscore table and its file: byte layout, ranking with ties, short
// and long files.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "Dateien.h"
#include "app/Spielfenster.h"

namespace {

namespace fs = std::filesystem;

using dateien::LeseDatei;
using dateien::SchreibeDatei;
using dateien::Tabelle;

class HighscoreTest : public ::testing::Test {
 protected:
  void SetUp() override { spiel.HighscoreOrdner = ordner.string(); }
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
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NO_THROW(spiel.HighscoreLaden());
  EXPECT_EQ(HighscoreNamen[1], "        ");
  EXPECT_FALSE(fs::exists(Datei()));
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
    s.HighscoreOrdner = ordner_text;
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

}  // namespace
