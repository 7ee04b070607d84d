// Scripted replays of the whole program: every script of tests/skripte runs
// headless from start-up to Escape on the fake clock and must give the
// results recorded beside it (running hash over every frame, final state,
// frames, exit status, score, level, hiscore.dat bytes), under the clock
// schedules chosen below, and reach the paths it names. Also: the script
// format, two runs in one process, and the game clock across the tick
// counter's 2^31 and 2^32 marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Runde.h"
#include "platform/Ereignisse.h"
#include "platform/Sprache.h"

namespace {

namespace fs = std::filesystem;
using namespace wg;

const std::string Ordner = std::string(QUORVANE_TEST_DIR) + "/skripte";

std::vector<std::string> Skripte() {
  std::vector<std::string> v;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Ordner, ec))
    if (e.path().extension() == ".txt") v.push_back(e.path().stem().string());
  std::sort(v.begin(), v.end());
  return v;
}

// The schedules CI replays: QUORVANE_TAKTE (comma-separated names) or the
// steady one and the one that passes 2^31 during the first round; "alle"
// for every recorded one.
std::vector<Takt> Takte() {
  const char* e = std::getenv("QUORVANE_TAKTE");
  if (!e || !*e) return {Takt::Stetig, Takt::Wende31};
  if (std::string(e) == "alle") return AufgezeichneteTakte();
  std::vector<Takt> v;
  std::istringstream ein(e);
  std::string n;
  while (std::getline(ein, n, ','))
    if (auto t = TaktAusName(n)) v.push_back(*t);
  return v;
}

void OhneTon() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // No sound device: the bank stays silent and the replays need no WAV file
  // (Fehler_test shows the state is the same with one).
  setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 1);
}

struct AudioZurueck {
  AudioZurueck() = default;
  AudioZurueck(const AudioZurueck&) = delete;
  AudioZurueck& operator=(const AudioZurueck&) = delete;
  ~AudioZurueck() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

const Erwartung* FindeErwartung(const std::vector<Erwartung>& v, Takt t) {
  for (const auto& e : v)
    if (e.takt == t) return &e;
  return nullptr;
}

class Korpus : public ::testing::TestWithParam<std::tuple<std::string, Takt>> {};

TEST_P(Korpus, ReplaysToTheRecordedResults) {
  const auto& [name, takt] = GetParam();
  OhneTon();
  AudioZurueck zurueck;
  const Skript sk = SkriptLesen(DateiLesen(Ordner + "/" + name + ".txt"));
  const std::vector<Erwartung> erw = ErwartungenLesen(DateiLesen(Ordner + "/" + name + ".erwartet"));
  const Erwartung* e = FindeErwartung(erw, takt);
  ASSERT_NE(e, nullptr) << "no expected results for " << TaktName(takt) << " beside " << name;

  Optionen o;
  o.takt = takt;
  // The game's invariants after every frame.
  Waechter waechter;
  std::string gebrochen;
  o.nachBild = [&](Treiber& t) {
    if (!gebrochen.empty()) return;
    const std::string f = waechter(t.spiel);
    if (!f.empty()) gebrochen = "frame " + std::to_string(t.bild) + ": " + f;
  };
  const Ergebnis r = Spielen(sk, o);
  EXPECT_EQ(gebrochen, "") << "an invariant broke";
  EXPECT_EQ(r.status, e->status) << r.fehler;
  EXPECT_EQ(Hex64(r.laufHash), Hex64(e->laufHash))
      << "the frames differ from the recorded run; "
      << (e->teile.empty() ? "no part hashes recorded" : ErsterUnterschied(*e, r));
  EXPECT_EQ(Hex64(r.spielHash), Hex64(e->spielHash));
  EXPECT_EQ(Hex64(r.endHash), Hex64(e->endHash)) << "the final state differs";
  EXPECT_EQ(r.bilder, e->bilder);
  EXPECT_EQ(r.punkte, e->punkte);
  EXPECT_EQ(r.level, e->level);
  EXPECT_EQ(Hex(r.hiscore), Hex(e->hiscore)) << "hiscore.dat at the end";
  // Every round that ended is in the table at the end with its score and
  // the name typed for it, or ten better results keep it out.
  EXPECT_LE(r.beendeteRunden.size(), size_t(r.runden));
  if (r.merkmale.count("gameover_leben") || r.merkmale.count("gameover_rakete")) {
    EXPECT_FALSE(r.beendeteRunden.empty());
  }
  for (const auto& runde : r.beendeteRunden) {
    bool gefunden = false, verdraengt = r.hiscore.size() >= 120;
    for (size_t z = 0; z + 12 <= std::min<size_t>(r.hiscore.size(), 120); z += 12) {
      int32_t p;
      std::memcpy(&p, &r.hiscore[z + 8], 4);
      std::string n(r.hiscore.begin() + long(z), r.hiscore.begin() + long(z) + 8);
      n.erase(n.find_last_not_of(' ') + 1);
      if (p == runde.punkte && (runde.name.empty() || n == runde.name)) gefunden = true;
      if (p < runde.punkte) verdraengt = false;
    }
    EXPECT_TRUE(gefunden || verdraengt) << "round of " << runde.punkte << " points, name '" << runde.name << "'";
  }
  if (takt == Takt::Stetig) {
    for (const auto& z : sk.ziele) EXPECT_TRUE(r.merkmale.count(z)) << name << " no longer reaches " << z;
  }
  if (takt == Takt::Wende31 || takt == Takt::Wende32) {
    // Only the absolute tick counts differ from the steady run: the game
    // itself never looks at them.
    const Erwartung* st = FindeErwartung(erw, Takt::Stetig);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(Hex64(r.spielHash), Hex64(st->spielHash))
        << (takt == Takt::Wende31 ? "passing 2^31 changed the game" : "the counter's wrap changed the game");
  }
}

std::string ParamName(const ::testing::TestParamInfo<std::tuple<std::string, Takt>>& i) {
  return std::get<0>(i.param) + "_" + TaktName(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Skripte, Korpus, ::testing::Combine(::testing::ValuesIn(Skripte()), ::testing::ValuesIn(Takte())),
                         ParamName);

// English draws other pictures and texts, and no rule reads them: a script
// played in English ends as it does in German, frame for frame. And the
// corpus plays German whatever language the process is set to (the
// player's locale), so its recorded results stay as they are.
TEST(Wiedergabe, EnglishPlaysTheSameGameAndTheCorpusStaysGerman) {
  OhneTon();
  AudioZurueck zurueck;
  for (const char* name : {"leben", "rakete", "menue"}) {
    const Skript sk = SkriptLesen(DateiLesen(Ordner + "/" + name + ".txt"));
    const std::vector<Erwartung> erw = ErwartungenLesen(DateiLesen(Ordner + "/" + name + ".erwartet"));
    const Erwartung* e = FindeErwartung(erw, Takt::Stetig);
    ASSERT_NE(e, nullptr) << name;
    for (const win::Sprache prozess : {win::Sprache::Englisch, win::Sprache::Deutsch}) {
      for (const win::Sprache lauf : {win::Sprache::Deutsch, win::Sprache::Englisch}) {
        win::SetzeSprache(prozess);
        Optionen o;
        o.sprache = lauf;
        bool inDerSprache = true;
        o.nachBild = [&](Treiber&) { inDerSprache = inDerSprache && win::AktuelleSprache() == lauf; };
        const Ergebnis r = Spielen(sk, o);
        EXPECT_TRUE(inDerSprache) << name;
        EXPECT_EQ(win::AktuelleSprache(), prozess) << "the process's language comes back";
        win::SetzeSprache(win::Sprache::Deutsch);
        const std::string wo = std::string(name) + " in " + win::SprachName(lauf);
        EXPECT_EQ(r.status, e->status) << wo << " " << r.fehler;
        EXPECT_EQ(Hex64(r.laufHash), Hex64(e->laufHash)) << wo;
        EXPECT_EQ(Hex64(r.endHash), Hex64(e->endHash)) << wo;
        EXPECT_EQ(r.bilder, e->bilder) << wo;
        EXPECT_EQ(Hex(r.hiscore), Hex(e->hiscore)) << wo;
      }
    }
  }
}

TEST(Wiedergabe, TheCorpusIsComplete) {
  // Every script has its expected results for every recorded schedule, and
  // together the scripts reach every major path of the game.
  std::set<std::string> ziele;
  const auto namen = Skripte();
  EXPECT_GE(namen.size(), 12u);
  for (const auto& n : namen) {
    const Skript sk = SkriptLesen(DateiLesen(Ordner + "/" + n + ".txt"));
    EXPECT_FALSE(sk.ziele.empty()) << n << " names no path";
    ziele.insert(sk.ziele.begin(), sk.ziele.end());
    const auto erw = ErwartungenLesen(DateiLesen(Ordner + "/" + n + ".erwartet"));
    for (Takt t : AufgezeichneteTakte()) EXPECT_NE(FindeErwartung(erw, t), nullptr) << n << " " << TaktName(t);
  }
  for (const char* m : {"bombe", "abgeschossen", "gerammt", "gameover_leben", "gameover_rakete", "platte", "pause",
                        "fokus", "ring", "level10", "seite2", "seite3", "seite4", "regler", "name", "umlaut",
                        "rang10", "rang11", "escape_start", "escape_menue", "escape_runde", "quit"})
    EXPECT_TRUE(ziele.count(m)) << "no script reaches " << m;
}

// The data members of class `klasse` as the source declares them, in order:
// comments, function bodies and declarations, nested types, static members
// and initializers are passed over; one declaration may name several.
std::vector<std::string> Datenglieder(const std::string& quelle, const std::string& klasse) {
  std::string text;  // without comments and string literals
  for (size_t i = 0; i < quelle.size(); ++i) {
    if (quelle.compare(i, 2, "//") == 0) {
      i = quelle.find('\n', i);
      if (i == std::string::npos) break;
      text += '\n';
    } else if (quelle.compare(i, 2, "/*") == 0) {
      i = quelle.find("*/", i);
      if (i == std::string::npos) break;
      ++i;
    } else if (quelle[i] == '"' || quelle[i] == '\'') {
      const char q = quelle[i];
      for (++i; i < quelle.size() && quelle[i] != q; ++i)
        if (quelle[i] == '\\') ++i;
      text += "0";
    } else {
      text += quelle[i];
    }
  }
  size_t anfang = text.find("class " + klasse + " {");
  if (anfang == std::string::npos) anfang = text.find("struct " + klasse + " {");
  if (anfang == std::string::npos) return {};
  auto bezeichner = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto letzterName = [&](const std::string& teil) {
    size_t e = teil.size();
    while (e > 0 && !bezeichner(teil[e - 1])) --e;
    size_t b = e;
    while (b > 0 && bezeichner(teil[b - 1])) --b;
    return teil.substr(b, e - b);
  };
  std::vector<std::string> namen;
  std::string satz;
  auto satzEnde = [&] {
    std::string s = satz;
    satz.clear();
    for (const char* marke : {"public:", "private:", "protected:"}) {
      for (size_t p; (p = s.find(marke)) != std::string::npos;) s.erase(p, std::strlen(marke));
    }
    std::istringstream w(s);
    std::string erstes;
    if (!(w >> erstes) || s.find('(') != std::string::npos) return;  // empty, or a function
    for (const char* kein : {"static", "using", "friend", "typedef", "enum", "struct", "class", "template"})
      if (erstes == kein) return;
    // Split at the commas outside template arguments; each part ends in its name.
    int spitz = 0;
    std::string teil;
    for (const char c : s + ",") {
      if (c == '<') ++spitz;
      if (c == '>') --spitz;
      if (c == ',' && spitz == 0) {
        const size_t gleich = teil.find('=');
        namen.push_back(letzterName(teil.substr(0, gleich)));
        teil.clear();
      } else {
        teil += c;
      }
    }
  };
  size_t i = text.find('{', anfang) + 1;
  for (int tiefe = 1; i < text.size() && tiefe > 0; ++i) {
    const char c = text[i];
    if (c == '}') {
      --tiefe;
    } else if (c == '{') {
      // A body (function or nested type) ends the declaration; an
      // initializer is only passed over.
      const bool rumpf = satz.find('(') != std::string::npos || satz.find("enum") != std::string::npos ||
                         satz.find("struct") != std::string::npos;
      for (int t = 1; t > 0 && ++i < text.size();) t += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
      if (rumpf) satz.clear();
    } else if (c == ';') {
      satzEnde();
    } else {
      satz += c;
    }
  }
  return namen;
}

TEST(Wiedergabe, MembersAreReadFromTheDeclaration) {
  const std::string beispiel = R"(
    struct Fremd { int nicht; };
    class Probe {
     public:
      Probe();
      // int auskommentiert;
      void Tu(int a, int b = 0) const { if (a) { b = 1; } }
      template <class F>
      void Alle(F&& f) { f(x); }
      enum class Art { A, B };
      static int Zaehle(int n);
      static constexpr int kFest = 3;
      int32_t x = 0;
      std::array<std::array<bool, 4>, 3> Feld{};
      bool a = false, b = true;
      dd::SurfacePtr Erstes, Zweites,
          Drittes;
      std::string Text = "{;}";
      std::array<int32_t, 27> RingX{}, RingY{};
    };
    int danach;)";
  EXPECT_EQ(Datenglieder(beispiel, "Probe"),
            (std::vector<std::string>{"x", "Feld", "a", "b", "Erstes", "Zweites", "Drittes", "Text", "RingX", "RingY"}));
}

TEST(Wiedergabe, TheStateHashCoversEveryMemberOfTheWindow) {
  // A member the hash neither covers nor leaves out with a reason would let
  // a change of the game go unseen by every replay. The window holds its
  // state in parts; each part's members are read from its header.
  struct Teil {
    const char* glied;
    const char* art;
    const char* kopf;
  };
  const Teil teile[] = {
      {"ablauf", "Ablauf", "app/Ablauf.h"},
      {"katalog", "Katalog", "display/Katalog.h"},
      {"laeufer", "Laeuferbahnen", "ui/Laeufer.h"},
      {"klang", "Klangbank", "sound/Soundbank.h"},
      {"schrift", "Schriftsatz", "ui/Schrift.h"},
      {"highscore", "Highscoredatei", "ui/Highscore.h"},
      {"menue", "Menuestand", "ui/Menue.h"},
      {"runde", "Rundenstand", "game/Runde.h"},
      {"spieler", "Spielerstand", "game/Spieler.h"},
      {"welt", "Welt", "game/Welt.h"},
      {"bombe", "Bombenstand", "game/Bombe.h"},
      {"waffen", "Waffenstand", "game/Waffen.h"},
      {"feinde", "Feindestand", "game/Feinde.h"},
      {"station", "Stationsstand", "game/Station.h"},
      {"gefahren", "Gefahrenstand", "game/Gefahren.h"},
      {"sterne", "Sternfeld", "render/Sterne.h"},
  };
  const std::string quellen = std::string(QUORVANE_TEST_DIR) + "/../src/";
  std::vector<std::string> fensterGlieder{"teile_"};
  for (const Teil& t : teile) fensterGlieder.push_back(t.glied);
  EXPECT_EQ(Datenglieder(DateiLesen(quellen + "app/Spielfenster.h"), "Spielfenster"), fensterGlieder)
      << "the window holds its state only in its parts";
  std::vector<std::string> glieder;
  for (const Teil& t : teile) {
    const std::vector<std::string> felder = Datenglieder(DateiLesen(quellen + t.kopf), t.art);
    EXPECT_FALSE(felder.empty()) << t.art << " in " << t.kopf;
    for (const std::string& f : felder) glieder.push_back(std::string(t.glied) + "." + f);
  }
  ASSERT_GT(glieder.size(), 100u);
  const std::vector<std::string> gehasht = GehashteFelder();
  const std::set<std::string> gehashtMenge(gehasht.begin(), gehasht.end());
  const auto& ohne = NichtGehashteFelder();
  EXPECT_EQ(gehashtMenge.size(), gehasht.size()) << "a member hashed twice";
  for (const std::string& g : glieder) {
    EXPECT_TRUE(gehashtMenge.count(g) + ohne.count(g) == 1)
        << g
        << (gehashtMenge.count(g) ? " is hashed and listed as left out"
                                  : " is not in the state hash: hash it in Abschnitte (tests/Wiedergabe.cpp), in the "
                                    "section of its part, or list it in NichtGehashteFelder with the reason");
  }
  const std::set<std::string> gliederMenge(glieder.begin(), glieder.end());
  for (const std::string& g : gehasht) EXPECT_TRUE(gliederMenge.count(g)) << g << " is hashed but not a member";
  for (const auto& [g, grund] : ohne) EXPECT_TRUE(gliederMenge.count(g)) << g << " is left out but not a member";
}

TEST(Wiedergabe, ARunThatDiffersNamesTheFirstFrameAndThePartOfTheState) {
  OhneTon();
  AudioZurueck zurueck;
  const Skript sk = SkriptLesen(DateiLesen(Ordner + "/bombe.txt"));
  const Ergebnis a = Spielen(sk);
  ASSERT_GE(a.teile.size(), 3u);
  const auto gelesen = ErwartungenLesen(ErwartungZeile(Takt::Stetig, a) + "\n" + TeilZeilen(Takt::Stetig, a));
  ASSERT_EQ(gelesen.size(), 1u);
  ASSERT_EQ(gelesen[0].teile.size(), a.teile.size()) << "the part hashes read back";
  EXPECT_EQ(ErsterUnterschied(gelesen[0], a), "");

  // The same run, but the score moves by one point after frame 700.
  Optionen o;
  o.nachBild = [](Treiber& t) {
    if (t.bild == 700) t.spiel.runde.Punkte += 1;
  };
  const Ergebnis b = Spielen(sk, o);
  EXPECT_NE(b.laufHash, a.laufHash);
  const int64_t zweite = gelesen[0].teile[1].bild, erste = gelesen[0].teile[0].bild;
  ASSERT_LT(erste, 700);
  ASSERT_GE(zweite, 700);
  EXPECT_EQ(ErsterUnterschied(gelesen[0], b)
                .rfind("first differs by frame " + std::to_string(zweite) + " (the same at frame " +
                           std::to_string(erste) + "), in: runde",
                       0),
            0u)
      << ErsterUnterschied(gelesen[0], b);
}

TEST(Wiedergabe, TwoRunsInOneProcessAreTheSame) {
  OhneTon();
  AudioZurueck zurueck;
  const Skript sk = SkriptLesen(DateiLesen(Ordner + "/krater.txt"));
  const Ergebnis a = Spielen(sk);
  const Ergebnis b = Spielen(SkriptLesen(DateiLesen(Ordner + "/menue.txt")));
  const Ergebnis c = Spielen(sk);
  EXPECT_EQ(a.status, 0) << a.fehler;
  EXPECT_EQ(b.status, 0) << b.fehler;
  EXPECT_EQ(Hex64(a.laufHash), Hex64(c.laufHash));
  EXPECT_EQ(Hex64(a.endHash), Hex64(c.endHash));
  EXPECT_EQ(a.bilder, c.bilder);
  EXPECT_EQ(a.hiscore, c.hiscore);
}

// Without pictures (as the world table's worker replays) every script
// reaches its recorded results.
TEST(Wiedergabe, WithoutPicturesTheCorpusReplaysTheSame) {
  OhneTon();
  AudioZurueck zurueck;
  for (const std::string& name : Skripte()) {
    const Skript sk = SkriptLesen(DateiLesen(Ordner + "/" + name + ".txt"));
    const Erwartung* e = nullptr;
    const std::vector<Erwartung> erw = ErwartungenLesen(DateiLesen(Ordner + "/" + name + ".erwartet"));
    e = FindeErwartung(erw, Takt::Stetig);
    ASSERT_NE(e, nullptr) << name;
    Optionen o;
    o.ohneBild = true;
    const Ergebnis r = Spielen(sk, o);
    EXPECT_EQ(r.status, e->status) << name << ": " << r.fehler;
    EXPECT_EQ(Hex64(r.laufHash), Hex64(e->laufHash)) << name;
    EXPECT_EQ(Hex64(r.endHash), Hex64(e->endHash)) << name;
    EXPECT_EQ(Hex(r.hiscore), Hex(e->hiscore)) << name;
  }
}

// A script turned into a recording plays the same game through the
// recorded clock: the same game hash, rounds and table.
TEST(Wiedergabe, AScriptAsARecordingPlaysTheSameGame) {
  OhneTon();
  AudioZurueck zurueck;
  for (const char* name : {"zwei_runden", "rakete"}) {
    const Skript sk = SkriptLesen(DateiLesen(Ordner + "/" + name + ".txt"));
    Optionen ab;
    ab.abSaat = true;
    const Ergebnis a = Spielen(sk, ab);
    const Skript auf = SkriptLesen(SkriptSchreiben(AlsAufnahme(sk)));
    ASSERT_FALSE(auf.uhr.empty());
    const Ergebnis b = Spielen(auf);
    EXPECT_EQ(b.status, 0) << b.fehler;
    EXPECT_EQ(Hex64(a.spielHash), Hex64(b.spielHash)) << name;
    EXPECT_EQ(a.hiscore, b.hiscore) << name;
    ASSERT_EQ(a.beendeteRunden.size(), b.beendeteRunden.size()) << name;
    EXPECT_FALSE(a.beendeteRunden.empty()) << name;
    for (size_t i = 0; i < a.beendeteRunden.size(); ++i) {
      EXPECT_EQ(a.beendeteRunden[i].punkte, b.beendeteRunden[i].punkte);
      EXPECT_EQ(a.beendeteRunden[i].name, b.beendeteRunden[i].name);
    }
  }
}

TEST(Wiedergabe, ScriptFormat) {
  const Skript s = SkriptLesen(
      "# a comment\n"
      "saat 42   # the seed\n"
      "wende 9000\n"
      "ziel bombe ring\n"
      "hiscore 41420000\n"
      "10 taste links\n"
      "10 los 39\n"
      "20 zeichen ä\n"
      "20 zeichen 013\n"
      "30 maus 1.5 2\n"
      "30 ab 3 4\n"
      "31 auf 5 6\n"
      "40 fokus weg\n"
      "41 fokus da\n"
      "42 fenster weg\n"
      "43 fenster da\n"
      "50 ende\n");
  EXPECT_EQ(s.saat, 42u);
  EXPECT_EQ(s.wende, 9000u);
  EXPECT_EQ(s.ziele, (std::vector<std::string>{"bombe", "ring"}));
  EXPECT_EQ(s.hiscore, (std::vector<uint8_t>{0x41, 0x42, 0, 0}));
  ASSERT_EQ(s.eingaben.size(), 12u);
  using A = win::Ereignis::Art;
  EXPECT_EQ(s.eingaben[0].e.art, A::KeyDown);
  EXPECT_EQ(s.eingaben[0].e.code, 37);
  EXPECT_EQ(s.eingaben[1].e.art, A::KeyUp);
  EXPECT_EQ(s.eingaben[1].e.code, 39);
  EXPECT_EQ(s.eingaben[2].e.code, 228) << "ä in Windows-1252";
  EXPECT_EQ(s.eingaben[3].e.code, 13);
  EXPECT_FLOAT_EQ(s.eingaben[4].e.x, 1.5f);
  EXPECT_EQ(s.eingaben[5].e.art, A::MouseDown);
  EXPECT_EQ(s.eingaben[6].e.art, A::MouseUp);
  EXPECT_EQ(s.eingaben[7].e.art, A::LostFocus);
  EXPECT_EQ(s.eingaben[8].e.art, A::GotFocus);
  EXPECT_EQ(s.eingaben[9].e.art, A::Hidden);
  EXPECT_EQ(s.eingaben[10].e.art, A::Shown);
  EXPECT_EQ(s.eingaben[11].e.code, 27);
  EXPECT_EQ(s.eingaben[11].t, 50u);

  // Written and read again, the script is the same.
  const Skript t = SkriptLesen(SkriptSchreiben(s));
  EXPECT_EQ(SkriptSchreiben(t), SkriptSchreiben(s));
  EXPECT_EQ(t.hiscore, s.hiscore);
  ASSERT_EQ(t.eingaben.size(), s.eingaben.size());
  for (size_t i = 0; i < s.eingaben.size(); ++i) {
    EXPECT_EQ(t.eingaben[i].t, s.eingaben[i].t);
    EXPECT_EQ(t.eingaben[i].e.art, s.eingaben[i].e.art);
    EXPECT_EQ(t.eingaben[i].e.code, s.eingaben[i].e.code);
  }

  // Malformed lines name their number.
  for (const char* schlecht : {"10 taste\n", "10 hüpfen\n", "x taste 1\n", "20 ende\n10 ende\n", "10 fokus hin\n",
                               "10 maus 1\n", "saat\n", "10 zeichen ab\n", "10 ende zu\n", "hiscore 123\n"}) {
    try {
      SkriptLesen(std::string("# ok\n") + schlecht);
      ADD_FAILURE() << "accepted: " << schlecht;
    } catch (const std::runtime_error& f) {
      EXPECT_EQ(std::string(f.what()).rfind("Zeile ", 0), 0u) << f.what();
    }
  }
}

TEST(Wiedergabe, TheGameClockFollowsTheTickCountAcrossItsMarks) {
  // The tick count passes 2^31 (its signed overflow) and wraps at 2^32
  // during a round: every frame's game time advances by exactly the ticks
  // since the previous frame, and never stands still or jumps.
  OhneTon();
  AudioZurueck zurueck;
  const Skript sk = SkriptLesen(DateiLesen(Ordner + "/bombe.txt"));
  for (Takt takt : {Takt::Wende31, Takt::Wende32}) {
    SCOPED_TRACE(TaktName(takt));
    // At the event point after a frame's flip the clock has already moved on
    // by that frame's time; the frame's game time was taken at the event
    // point before. So game time k - (k-1) must equal ticks (k-1) - (k-2).
    int32_t vorZeit = -1;
    uint32_t vorTick = 0, vorDt = 0;
    int64_t geprueft = 0;
    bool ueberMarke = false;
    const uint32_t marke = takt == Takt::Wende31 ? 0x80000000u : 0u;
    Optionen o;
    o.takt = takt;
    o.nachBild = [&](Treiber& t) {
      const Spielfenster& s = t.spiel;
      if (s.ablauf.Modus != -1 || s.runde.Pause || s.runde.Spielzeit == 0) {
        vorZeit = -1;
        vorDt = 0;
        return;
      }
      if (vorZeit >= 0 && vorDt > 0) {
        EXPECT_EQ(uint32_t(s.runde.Spielzeit - vorZeit), vorDt) << "frame " << t.bild;
        EXPECT_EQ(uint32_t(s.runde.BildZeit), std::min<uint32_t>(vorDt, 50)) << "frame " << t.bild;
        ++geprueft;
      }
      if (vorZeit >= 0) {
        vorDt = t.tick - vorTick;
        EXPECT_GT(vorDt, 0u);
        if (uint32_t(vorTick - marke) > uint32_t(t.tick - marke)) ueberMarke = true;
      }
      vorZeit = s.runde.Spielzeit;
      vorTick = t.tick;
    };
    const Ergebnis r = Spielen(sk, o);
    EXPECT_EQ(r.status, 0) << r.fehler;
    EXPECT_TRUE(ueberMarke) << "the round did not pass the mark";
    EXPECT_GT(geprueft, 1000);
  }
}

}  // namespace
