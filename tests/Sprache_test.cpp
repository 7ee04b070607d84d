// The language of a run: the locale's table, the order of LC_ALL,
// LC_MESSAGES and LANG, and the English pictures found under the German
// names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Bitmaps.h"
#include "platform/DirectDraw.h"
#include "platform/Sprache.h"

namespace {

using win::Sprache;

TEST(Sprache, DesGebiets) {
  const struct {
    const char* gebiet;
    Sprache sprache;
  } faelle[] = {
      {"", Sprache::Deutsch},           {"C", Sprache::Deutsch},           {"C.UTF-8", Sprache::Deutsch},
      {"POSIX", Sprache::Deutsch},      {"de", Sprache::Deutsch},          {"de_DE.UTF-8", Sprache::Deutsch},
      {"de_AT@euro", Sprache::Deutsch}, {"de_CH", Sprache::Deutsch},       {"en_US.UTF-8", Sprache::Englisch},
      {"en_GB", Sprache::Englisch},     {"fr_FR.UTF-8", Sprache::Englisch}, {"nl", Sprache::Englisch},
      {"dex_XX", Sprache::Englisch},    {"C.utf8", Sprache::Deutsch},
  };
  for (const auto& f : faelle) EXPECT_EQ(win::SpracheDesGebiets(f.gebiet), f.sprache) << f.gebiet;
}

// Sets the three variables (nullptr: unset) for the test, restoring them after.
class Umgebung {
 public:
  Umgebung(const char* all, const char* messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* alt = std::getenv(kNamen[i]);
      alt_[i] = alt ? std::optional<std::string>(alt) : std::nullopt;
      Setze(kNamen[i], i == 0 ? all : i == 1 ? messages : lang);
    }
  }
  ~Umgebung() {
    for (int i = 0; i < 3; ++i) Setze(kNamen[i], alt_[i] ? alt_[i]->c_str() : nullptr);
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  static void Setze(const char* name, const char* wert) {
    if (wert)
      setenv(name, wert, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNamen[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> alt_[3];
};

TEST(Sprache, DerUmgebungNimmtDieErsteGesetzte) {
  const struct {
    const char *all, *messages, *lang;
    Sprache sprache;
  } faelle[] = {
      {nullptr, nullptr, nullptr, Sprache::Deutsch},
      {nullptr, nullptr, "en_US.UTF-8", Sprache::Englisch},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", Sprache::Deutsch},
      {"C", "en_GB", "en_US", Sprache::Deutsch},
      {"en_US.UTF-8", "de_DE", "de_DE", Sprache::Englisch},
      {"", "", "fr_FR", Sprache::Englisch},  // an empty one does not count
      {"", nullptr, "", Sprache::Deutsch},
  };
  for (const auto& f : faelle) {
    const Umgebung u(f.all, f.messages, f.lang);
    EXPECT_EQ(win::SpracheDerUmgebung(), f.sprache)
        << (f.all ? f.all : "-") << " " << (f.messages ? f.messages : "-") << " " << (f.lang ? f.lang : "-");
  }
}

// Every English picture is the twin of a German one: the same size, so
// the catalogue cuts the same frames from it; a picture without words has
// one set for both.
TEST(Sprache, EnglischeBilderUnterDenDeutschenNamen) {
  for (const char* name : {"start.bmp", "Menue.bmp", "anzeige.bmp", "galaxy.bmp"}) {
    win::SetzeSprache(Sprache::Deutsch);
    const auto de = dd::FindeRessource(name);
    win::SetzeSprache(Sprache::Englisch);
    const auto en = dd::FindeRessource(name);
    win::SetzeSprache(Sprache::Deutsch);
    ASSERT_FALSE(de.empty()) << name;
    ASSERT_FALSE(en.empty()) << name;
    EXPECT_NE(de.data(), en.data()) << name << ": English has its own picture";
    const dd::Bmp24 bd = dd::LiesBmp24(de), be = dd::LiesBmp24(en);
    EXPECT_EQ(bd.w, be.w) << name;
    EXPECT_EQ(bd.h, be.h) << name;
  }
  win::SetzeSprache(Sprache::Englisch);
  const auto en = dd::FindeRessource("auto.bmp");
  win::SetzeSprache(Sprache::Deutsch);
  EXPECT_EQ(en.data(), dd::FindeRessource("auto.bmp").data()) << "no twin: the one picture";
}

}  // namespace
