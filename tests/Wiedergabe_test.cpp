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
#include "platform/Ereignisse.h"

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
  EXPECT_EQ(Hex64(r.laufHash), Hex64(e->laufHash)) << "the frames differ from the recorded run";
  EXPECT_EQ(Hex64(r.spielHash), Hex64(e->spielHash));
  EXPECT_EQ(Hex64(r.endHash), Hex64(e->endHash)) << "the final state differs";
  EXPECT_EQ(r.bilder, e->bilder);
  EXPECT_EQ(r.punkte, e->punkte);
  EXPECT_EQ(r.level, e->level);
  EXPECT_EQ(Hex(r.hiscore), Hex(e->hiscore)) << "hiscore.dat at the end";
  if (takt == Takt::Stetig) {
    for (const auto& z : sk.ziele) EXPECT_TRUE(r.merkmale.count(z)) << name << " no longer reaches " << z;
  }
  if (takt == Takt::Wende31) {
    // Only the absolute tick counts differ from the steady run: the game
    // itself never looks at them.
    const Erwartung* st = FindeErwartung(erw, Takt::Stetig);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(Hex64(r.spielHash), Hex64(st->spielHash)) << "passing 2^31 changed the game";
  }
}

std::string ParamName(const ::testing::TestParamInfo<std::tuple<std::string, Takt>>& i) {
  return std::get<0>(i.param) + "_" + TaktName(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Skripte, Korpus, ::testing::Combine(::testing::ValuesIn(Skripte()), ::testing::ValuesIn(Takte())),
                         ParamName);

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
  const size_t anfang = text.find("class " + klasse + " {");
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
  // a change of the game go unseen by every replay.
  const std::vector<std::string> glieder =
      Datenglieder(DateiLesen(std::string(QUORVANE_TEST_DIR) + "/../src/app/Spielfenster.h"), "Spielfenster");
  ASSERT_GT(glieder.size(), 100u);
  const std::vector<std::string> gehasht = GehashteFelder();
  const std::set<std::string> gehashtMenge(gehasht.begin(), gehasht.end());
  const auto& ohne = NichtGehashteFelder();
  EXPECT_EQ(gehashtMenge.size(), gehasht.size()) << "a member hashed twice";
  for (const std::string& g : glieder) {
    EXPECT_TRUE(gehashtMenge.count(g) + ohne.count(g) == 1)
        << "Spielfenster::" << g
        << (gehashtMenge.count(g) ? " is hashed and listed as left out"
                                  : " is not in the state hash: hash it in Abschnitte (tests/Wiedergabe.cpp), in the "
                                    "section of its piece, or list it in NichtGehashteFelder with the reason");
  }
  const std::set<std::string> gliederMenge(glieder.begin(), glieder.end());
  for (const std::string& g : gehasht) EXPECT_TRUE(gliederMenge.count(g)) << g << " is hashed but not a member";
  for (const auto& [g, grund] : ohne) EXPECT_TRUE(gliederMenge.count(g)) << g << " is left out but not a member";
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
      EXPECT_EQ(std::string(f.what()).rfind("line ", 0), 0u) << f.what();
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
      if (s.Modus != -1 || s.Pause || s.Spielzeit == 0) {
        vorZeit = -1;
        vorDt = 0;
        return;
      }
      if (vorZeit >= 0 && vorDt > 0) {
        EXPECT_EQ(uint32_t(s.Spielzeit - vorZeit), vorDt) << "frame " << t.bild;
        EXPECT_EQ(uint32_t(s.BildZeit), std::min<uint32_t>(vorDt, 50)) << "frame " << t.bild;
        ++geprueft;
      }
      if (vorZeit >= 0) {
        vorDt = t.tick - vorTick;
        EXPECT_GT(vorDt, 0u);
        if (uint32_t(vorTick - marke) > uint32_t(t.tick - marke)) ueberMarke = true;
      }
      vorZeit = s.Spielzeit;
      vorTick = t.tick;
    };
    const Ergebnis r = Spielen(sk, o);
    EXPECT_EQ(r.status, 0) << r.fehler;
    EXPECT_TRUE(ueberMarke) << "the round did not pass the mark";
    EXPECT_GT(geprueft, 1000);
  }
}

}  // namespace
