// The name entry after a round: which characters a name takes, the eight
// character limit, Backspace, storing by Enter (also an empty name), the
// table file after storing, and Escape on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Dateien.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Runde.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

namespace {

namespace fs = std::filesystem;

using dateien::LeseDatei;

class Namenseingabe : public ::testing::Test {
 protected:
  void SetUp() override {
    p = std::make_unique<Spielfenster>();
    s().highscore.HighscoreOrdner = ordner.string();
    // The end of a round with 6500 points, which reached rank 4.
    s().ablauf.Modus = 2;
    s().menue.MenueSeite = 3;
    s().HighscoreLaden();
    for (int r = 1; r <= 10; ++r) HighscorePunkte[r] = 10000 - 1000 * r;
    s().HighscoreSpeichern();
    s().runde.Punkte = 6500;
    s().menue.EingabeName.clear();
    s().menue.EintragOffen = true;
    s().HighscoreEinfuegen(s().runde.Punkte);
    ASSERT_EQ(HighscoreRang, 4);
  }
  Spielfenster& s() { return *p; }
  void Tippe(const std::vector<int32_t>& codes) {
    for (int32_t c : codes) s().Form_KeyPress(c);
  }

  dateien::Testordner ordner{"name"};
  std::unique_ptr<Spielfenster> p;
};

TEST_F(Namenseingabe, AcceptsExactlyTheFontsCharacters) {
  std::vector<int32_t> erlaubt = {32, 44, 45, 46, 47, 58, 59, 64, 95, 196, 214, 220, 228, 246, 252};
  for (int32_t c = 48; c <= 57; ++c) erlaubt.push_back(c);
  for (int32_t c = 65; c <= 90; ++c) erlaubt.push_back(c);
  for (int32_t c = 97; c <= 122; ++c) erlaubt.push_back(c);
  for (int32_t c = -1; c <= 300; ++c) {
    const bool soll = std::find(erlaubt.begin(), erlaubt.end(), c) != erlaubt.end();
    EXPECT_EQ(s().Erlaubt(c), soll) << "code " << c;
  }
}

TEST_F(Namenseingabe, TypingBuildsTheName) {
  struct Fall {
    std::vector<int32_t> tasten;
    std::string name;
  };
  const std::vector<Fall> faelle = {
      {{'a', 'B', '3', 0xE4}, "aB3\xE4"},
      {{'!', '?', 0xDF, 9}, ""},                            // ! ? sharp s, tab
      {{'x', '!', 'y', '?', 'z', 0xDF, 9}, "xyz"},
      {{8}, ""},                                            // Backspace on an empty name
      {{'a', 'b', 8, 'c'}, "ac"},
      {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}, "ABCDEFGH"},  // a ninth is dropped
      {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 8, 'Z'}, "ABCDEFGZ"},
      {{' ', '-', '@', '_', 0xC4, 0xFC}, " -@_\xC4\xFC"},
  };
  for (const Fall& f : faelle) {
    s().menue.EingabeName.clear();
    Tippe(f.tasten);
    EXPECT_EQ(s().menue.EingabeName, f.name);
    EXPECT_TRUE(s().menue.EintragOffen);
  }
}

TEST_F(Namenseingabe, KeysDoNothingOutsideTheEntry) {
  for (auto [seite, offen] : {std::pair{2, true}, std::pair{4, true}, std::pair{0, true}, std::pair{3, false}}) {
    s().menue.MenueSeite = seite;
    s().menue.EintragOffen = offen;
    s().menue.EingabeName = "AB";
    Tippe({'c', 8, 13});
    EXPECT_EQ(s().menue.EingabeName, "AB") << "page " << seite;
    EXPECT_EQ(HighscoreNamen[4], "        ");
  }
}

TEST_F(Namenseingabe, EnterStoresThePaddedNameInTheTableAndTheFile) {
  Tippe({'B', 0xE4, 'r', 13});
  EXPECT_FALSE(s().menue.EintragOffen);
  EXPECT_EQ(HighscoreNamen[4], "B\xE4r     ");
  EXPECT_EQ(s().menue.EingabeName, "B\xE4r");  // kept until the next round
  const auto d = LeseDatei(ordner / "hiscore.dat");
  ASSERT_EQ(d.size(), 120u);
  EXPECT_EQ(std::vector<uint8_t>(d.begin() + 36, d.begin() + 48),
            (std::vector<uint8_t>{0x42, 0xE4, 0x72, 0x20, 0x20, 0x20, 0x20, 0x20, 0x64, 0x19, 0, 0}));
  // Further typing goes nowhere: the entry is closed.
  Tippe({'X', 13});
  EXPECT_EQ(s().menue.EingabeName, "B\xE4r");
}

TEST_F(Namenseingabe, EnterOnAnEmptyNameStoresEightSpaces) {
  HighscoreNamen[4] = "XXXXXXXX";
  Tippe({13});
  EXPECT_FALSE(s().menue.EintragOffen);
  EXPECT_EQ(HighscoreNamen[4], "        ");
  const auto d = LeseDatei(ordner / "hiscore.dat");
  EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 44), "        ");
}

TEST_F(Namenseingabe, NoStoreWithoutARankInTheTable) {
  s().HighscoreEinfuegen(5);  // below every score of the table
  ASSERT_EQ(HighscoreRang, 11);
  const auto vorher = LeseDatei(ordner / "hiscore.dat");
  Tippe({'A', 13});
  s().Form_MouseUp(1, 0, 510, 400);  // the OK spot
  EXPECT_TRUE(s().menue.EintragOffen);  // stays open until the page is left
  EXPECT_EQ(LeseDatei(ordner / "hiscore.dat"), vorher);
}

TEST_F(Namenseingabe, OkButtonStoresOnItsExclusiveBounds) {
  s().menue.EingabeName = "OKAY";
  for (auto [x, y] : {std::pair{500.f, 400.f}, {530.f, 400.f}, {510.f, 385.f}, {510.f, 410.f}}) {
    s().Form_MouseUp(1, 0, x, y);
    EXPECT_TRUE(s().menue.EintragOffen) << x << "," << y;
  }
  s().Form_MouseUp(1, 0, 500.5f, 409.5f);
  EXPECT_FALSE(s().menue.EintragOffen);
  EXPECT_EQ(HighscoreNamen[4], "OKAY    ");
}

TEST_F(Namenseingabe, AFailedStoreKeepsTheNameAndEnterTriesAgain) {
  // hiscore.dat is a folder: the table cannot be written, even by root.
  fs::remove(ordner / "hiscore.dat");
  fs::create_directory(ordner / "hiscore.dat");
  Tippe({'Z', 'O', 'E', 13});
  EXPECT_TRUE(s().menue.EintragOffen);
  s().HighscoreLaden();  // what the next frame of the page reads
  EXPECT_EQ(HighscoreNamen[4], "ZOE     ");
  EXPECT_EQ(HighscorePunkte[4], 6500);
  // The folder goes; Enter again stores the round's result into the empty
  // table that a missing file stands for.
  fs::remove(ordner / "hiscore.dat");
  Tippe({13});
  EXPECT_FALSE(s().menue.EintragOffen);
  EXPECT_EQ(LeseDatei(ordner / "hiscore.dat"), dateien::Tabelle({{"ZOE", 6500}}));
}

TEST_F(Namenseingabe, EscapeEndsTheProgramOnEveryScreen) {
  for (auto [modus, seite] : {std::pair{1, 0}, {2, 2}, {2, 3}, {2, 4}, {-1, 0}}) {
    s().ablauf.Modus = modus;
    s().menue.MenueSeite = seite;
    EXPECT_THROW(s().Form_KeyPress(27), ProgrammEnde) << "mode " << modus << " page " << seite;
  }
  // The file keeps the blank name written at the end of the round.
  const auto d = LeseDatei(ordner / "hiscore.dat");
  EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 44), "        ");
}

}  // namespace
