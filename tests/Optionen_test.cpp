// The command line: every option, the value forms, and each kind of error.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/Optionen.h"

namespace {

// Runs LiesOptionen over a table of command lines and checks the help and version texts. Each row
// pairs the arguments with either the field values they must give or a piece of the expected error
// message, and one loop parses the row and takes the matching branch. The language is not part of
// the row, so it has a test of its own at the end. The cases share no state, so their order does
// not matter.
struct Fall {
  std::vector<std::string_view> argumente;
  // The rows below fill these members by position. Swapping two neighbours of the same type would
  // still compile and quietly change what every row expects.
  bool hilfe = false, version = false;
  // Three states: nullopt when neither option is given, false for --fenster, true for --vollbild.
  // An empty optional never equals false, so a parser that defaulted to windowed would fail the
  // first row.
  std::optional<bool> vollbild;
  bool stumm = false;
  // 0 stands for "not given"; it cannot be mistaken for a given value, because the accepted range
  // starts at 1.
  int skalierung = 0;
  std::string_view fehlerEnthaelt;  // empty: no error expected
  // These have defaults so that most rows can stop after the error text. A row that needs a later
  // one must still write "" for those before it.
  std::string_view aufnahme = "", wiedergabe = "", rangliste = "";
};

TEST(Optionen, Tabelle) {
  // The scale is tried at its upper edge (16 passes, 17 fails), below its range (0, -1), and with
  // twenty nines, which exceed even an unsigned 64-bit integer and must give the range error, not
  // a wrapped number.
  const Fall faelle[] = {
      {{}, false, false, std::nullopt, false, 0, ""},
      {{"--help"}, true, false, std::nullopt, false, 0, ""},
      {{"-h"}, true, false, std::nullopt, false, 0, ""},
      {{"--version"}, false, true, std::nullopt, false, 0, ""},
      {{"--fenster"}, false, false, false, false, 0, ""},
      {{"--vollbild"}, false, false, true, false, 0, ""},
      {{"--fenster", "--vollbild"}, false, false, true, false, 0, ""},  // the last one counts
      {{"--stumm"}, false, false, std::nullopt, true, 0, ""},
      {{"--skalierung", "3"}, false, false, std::nullopt, false, 3, ""},
      {{"--skalierung=2", "--fenster", "--stumm"}, false, false, false, true, 2, ""},
      {{"--skalierung", "16"}, false, false, std::nullopt, false, 16, ""},
      {{"--aufnahme", "sitzung.txt"}, false, false, std::nullopt, false, 0, "", "sitzung.txt"},
      {{"--wiedergabe=a b.txt", "--fenster"}, false, false, false, false, 0, "", "", "a b.txt"},
      {{"--rangliste", "http://127.0.0.1:8650"}, false, false, std::nullopt, false, 0, "", "", "", "http://127.0.0.1:8650"},
      {{"--rangliste=https://r.example.org/q/", "--aufnahme", "s.txt"}, false, false, std::nullopt, false, 0, "",
       "s.txt", "", "https://r.example.org/q/"},
      // Errors: unknown options, missing, bad and unwanted values.
      {{"--vollbilt"}, false, false, std::nullopt, false, 0, "unbekannte Option '--vollbilt'"},
      {{"-x"}, false, false, std::nullopt, false, 0, "unbekannte Option '-x'"},
      {{"spiel"}, false, false, std::nullopt, false, 0, "unbekannte Option 'spiel'"},
      {{"--"}, false, false, std::nullopt, false, 0, "unbekannte Option"},
      {{"--fenster", "--gibtsnicht"}, false, false, false, false, 0, "'--gibtsnicht'"},
      {{"--skalierung"}, false, false, std::nullopt, false, 0, "braucht einen Wert"},
      {{"--skalierung", "0"}, false, false, std::nullopt, false, 0, "1 bis 16"},
      {{"--skalierung", "17"}, false, false, std::nullopt, false, 0, "1 bis 16"},
      {{"--skalierung", "2x"}, false, false, std::nullopt, false, 0, "nicht '2x'"},
      {{"--skalierung", "-1"}, false, false, std::nullopt, false, 0, "1 bis 16"},
      {{"--skalierung="}, false, false, std::nullopt, false, 0, "1 bis 16"},
      {{"--skalierung", "99999999999999999999"}, false, false, std::nullopt, false, 0, "1 bis 16"},
      {{"--stumm=ja"}, false, false, std::nullopt, false, 0, "nimmt keinen Wert"},
      {{"--aufnahme"}, false, false, std::nullopt, false, 0, "braucht einen Wert (DATEI)"},
      {{"--wiedergabe="}, false, false, std::nullopt, false, 0, "braucht einen Dateinamen"},
      {{"--aufnahme", "a", "--wiedergabe", "b"}, false, false, std::nullopt, false, 0, "gehen nicht zusammen"},
      {{"--rangliste"}, false, false, std::nullopt, false, 0, "braucht einen Wert (URL)"},
      // Not an address the table can be reached at.
      {{"--rangliste="}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
      {{"--rangliste", "127.0.0.1:8650"}, false, false, std::nullopt, false, 0, "nicht '127.0.0.1:8650'"},
      {{"--rangliste", "ftp://x"}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
      {{"--rangliste", "file:///etc/passwd"}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
      {{"--rangliste", "http://"}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
      {{"--rangliste", "http:///pfad"}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
      {{"--rangliste", "http://a b"}, false, false, std::nullopt, false, 0, "braucht eine Adresse"},
  };
  for (const Fall& f : faelle) {
    std::string name;
    for (std::string_view a : f.argumente) name += std::string(a) + " ";
    // All rows share the same assertions, so the joined arguments are what tells which row failed.
    SCOPED_TRACE(name);
    const Optionen o = LiesOptionen(f.argumente);
    // A row with an error is judged by its message alone; its other expected values are never
    // compared, as with the false for vollbild beside '--gibtsnicht'.
    if (f.fehlerEnthaelt.empty()) {
      EXPECT_EQ(o.fehler, "");
      EXPECT_EQ(o.hilfe, f.hilfe);
      EXPECT_EQ(o.version, f.version);
      EXPECT_EQ(o.vollbild, f.vollbild);
      EXPECT_EQ(o.stumm, f.stumm);
      EXPECT_EQ(o.skalierung, f.skalierung);
      EXPECT_EQ(o.aufnahme, f.aufnahme);
      EXPECT_EQ(o.wiedergabe, f.wiedergabe);
      EXPECT_EQ(o.rangliste, f.rangliste);
    } else {
      // If the parser reports no error, the search in the empty string finds nothing, so wrongly
      // accepted input fails here too.
      EXPECT_NE(o.fehler.find(f.fehlerEnthaelt), std::string::npos) << o.fehler;
      EXPECT_EQ(o.fehler.find('\n'), std::string::npos) << "the error is one line";
    }
  }
}

TEST(Optionen, HilfeNenntJedeOptionInBeidenSprachen) {
  for (const win::Sprache sprache : {win::Sprache::Deutsch, win::Sprache::Englisch}) {
    const std::string hilfe = Hilfetext(sprache);
    // The placeholders are searched for along with the names, so N, DATEI and URL must stay the
    // same in the English text.
    for (std::string_view name : {"--help", "--version", "--fenster", "--vollbild", "--stumm", "--skalierung N",
                                  "--sprache de|en", "--aufnahme DATEI", "--wiedergabe DATEI", "--rangliste URL"})
      EXPECT_NE(hilfe.find(name), std::string::npos) << name;
  }
  // The loop above would also pass if both languages gave the same text; these checks tell them
  // apart.
  EXPECT_NE(Hilfetext(win::Sprache::Deutsch).find("Aufruf:"), std::string::npos);
  EXPECT_NE(Hilfetext(win::Sprache::Englisch).find("Usage:"), std::string::npos);
  EXPECT_EQ(Hilfetext(win::Sprache::Englisch).find("Lautstärke"), std::string::npos) << "no German in English";
  // Only the major number is pinned: 1.4 would pass, 2.0 would not.
  EXPECT_NE(Versionstext().find("Quorvane 1."), std::string::npos);
}

TEST(Optionen, Sprache) {
  // Covers both value forms, separate and joined with '='.
  const std::vector<std::string_view> de{"--sprache", "de"}, en{"--sprache=en"}, ohne{}, falsch{"--sprache", "fr"};
  EXPECT_EQ(LiesOptionen(de).sprache, win::Sprache::Deutsch);
  EXPECT_EQ(LiesOptionen(en).sprache, win::Sprache::Englisch);
  // Without the option the field stays empty, so a caller can tell "not given" from a chosen
  // language.
  EXPECT_EQ(LiesOptionen(ohne).sprache, std::nullopt);
  EXPECT_NE(LiesOptionen(falsch).fehler.find("de oder en, nicht 'fr'"), std::string::npos);
}

}  // namespace
