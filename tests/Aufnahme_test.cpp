// Recordings of a player's session: a session played through the program's
// own session code (SDL's event queue, the real clock, --aufnahme) replays
// to the same end state in the game's own playback (--wiedergabe) and in the
// test driver; a damaged or foreign file ends the program with one line and
// status 2; the recorded clock in the format.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <thread>

#include "Wiedergabe.h"
#include "app/Sitzung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "ui/Highscore.h"
#include "platform/Fenster.h"
#include "platform/Pruefstand.h"

namespace {

namespace fs = std::filesystem;

// SDL events as the system would send them, pushed from another thread
// while the game runs.
void Taste(SDL_Keycode sym, bool unten) {
  SDL_Event ev{};
  ev.type = unten ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = unten ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&ev);
}

void Maus(uint32_t typ, int32_t x, int32_t y) {
  SDL_Event ev{};
  ev.type = typ;
  if (typ == SDL_MOUSEMOTION) {
    ev.motion.x = x;
    ev.motion.y = y;
  } else {
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
  }
  SDL_PushEvent(&ev);
}

void Text(const char* utf8) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  SDL_strlcpy(ev.text.text, utf8, sizeof ev.text.text);
  SDL_PushEvent(&ev);
}

void Fokus(bool da) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = win::Fenster::Instanz().SystemId();
  ev.window.event = uint8_t(da ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_PushEvent(&ev);
}

struct Schritt {
  int ms;  // after the start
  void (*tun)();
};

// A short session: through the start screen and the menu into a round;
// drive, leave the truck, fly, lose and regain the focus, pause, and quit
// with Escape.
const Schritt kSitzung[] = {
    {250, [] { Text("ä5"); }},  // typed where no name is asked for
    {300, [] { Maus(SDL_MOUSEMOTION, 320, 300); }},
    {350, [] { Maus(SDL_MOUSEBUTTONUP, 320, 300); }},
    {450, [] { Maus(SDL_MOUSEMOTION, 110, 205); }},
    {500, [] { Maus(SDL_MOUSEBUTTONDOWN, 110, 205); }},
    {550, [] { Maus(SDL_MOUSEBUTTONUP, 110, 205); }},
    {700, [] { Taste(SDLK_RIGHT, true); }},
    {1500, [] { Taste(SDLK_RIGHT, false); }},
    {1550, [] { Taste(SDLK_DOWN, true); }},
    {1600, [] { Taste(SDLK_DOWN, false); }},
    {1650, [] { Taste(SDLK_UP, true); }},
    {1700, [] { Taste(SDLK_LEFT, true); }},
    {1900, [] { Fokus(false); }},
    {2000, [] { Fokus(true); }},
    {2100, [] { Taste(SDLK_UP, false); }},
    {2150, [] { Taste(SDLK_LEFT, false); }},
    {2200, [] { Taste(SDLK_p, true); }},
    {2250, [] { Taste(SDLK_p, false); }},
    {2400, [] { Taste(SDLK_p, true); }},
    {2450, [] { Taste(SDLK_p, false); }},
    {2600, [] { Taste(SDLK_RIGHT, true); }},
    {3000, [] { Taste(SDLK_ESCAPE, true); }},
};

struct Endstand {
  int status = -1;
  uint64_t hash = 0;
  int32_t punkte = 0, level = 0, modus = 0, spielzeit = 0;
  bool pause = false, fokusWeg = false;
  std::vector<uint8_t> hiscore;
};

class Aufnahme : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 1);  // silent: no WAV files needed
    ordner_ = fs::temp_directory_path() / ("quorvane_aufnahme_" + std::to_string(::getpid()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ / "tabelle");
    // A window of 640 x 480, so that mouse positions are the picture's.
    win::Fenster::Instanz().Schliesse();
    win::Fensterform form;
    form.vollbild = false;
    form.skalierung = 1;
    win::Fenster::Instanz().Vorgabe(form);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  }
  void TearDown() override {
    win::Fenster::Instanz().Schliesse();
    win::Fenster::Instanz().Vorgabe(win::Fensterform{});
    win::TestZuruecksetzen();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::remove_all(ordner_);
  }

  // One run of the program's session code, as from a fresh process.
  Endstand Sitzung(const Optionen& o, std::span<const Schritt> eingabe) {
    for (auto& n : HighscoreNamen) n.clear();
    HighscorePunkte.fill(0);
    HighscoreRang = 0;
    win::TestZuruecksetzen();
    auto s = std::make_unique<Spielfenster>();
    s->highscore.HighscoreOrdner = (ordner_ / "tabelle").string();
    std::thread spieler;
    if (!eingabe.empty()) {
      spieler = std::thread([eingabe] {
        const auto start = std::chrono::steady_clock::now();
        for (const Schritt& schritt : eingabe) {
          std::this_thread::sleep_until(start + std::chrono::milliseconds(schritt.ms));
          schritt.tun();
        }
      });
    }
    Endstand e;
    e.status = Spiele(*s, o);
    if (spieler.joinable()) spieler.join();
    e.hash = wg::ZustandsHash(*s);
    e.punkte = s->runde.Punkte;
    e.level = s->station.Level;
    e.modus = s->ablauf.Modus;
    e.spielzeit = s->runde.Spielzeit;
    e.pause = s->runde.Pause;
    e.fokusWeg = s->ablauf.FokusWeg;
    std::ifstream f(ordner_ / "tabelle" / "hiscore.dat", std::ios::binary);
    e.hiscore.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return e;
  }

  fs::path ordner_;
};

TEST_F(Aufnahme, ARecordedSessionReplaysToTheSameEndStateInThePlaybackAndInTheDriver) {
  // A table from an earlier game, so that the recording must carry it.
  {
    std::ofstream f(ordner_ / "tabelle" / "hiscore.dat", std::ios::binary);
    std::string t;
    for (int r = 1; r <= 10; ++r) t += std::string("ALT     ") + char(110 - 10 * r) + std::string(3, '\0');
    f << t;
  }
  const std::vector<uint8_t> vorher = [&] {
    std::ifstream f(ordner_ / "tabelle" / "hiscore.dat", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  const std::string datei = (ordner_ / "sitzung.txt").string();

  Optionen aufnehmen;
  aufnehmen.aufnahme = datei;
  const Endstand live = Sitzung(aufnehmen, kSitzung);
  ASSERT_EQ(live.status, 0);
  EXPECT_EQ(live.modus, -1) << "Escape came in the round";
  EXPECT_GT(live.spielzeit, 1000) << "the round ran";

  const wg::Skript sk = wg::SkriptLesen(wg::DateiLesen(datei));
  EXPECT_EQ(sk.hiscore, vorher) << "the table before the start is recorded";
  EXPECT_GT(sk.uhr.size(), 100u);
  ASSERT_FALSE(sk.eingaben.empty());
  EXPECT_EQ(sk.eingaben.back().e.code, 27) << "the last input is the Escape";
  std::vector<int32_t> zeichen;
  for (const win::Eingabe& e : sk.eingaben)
    if (e.e.art == win::Ereignis::Art::KeyPress) zeichen.push_back(e.e.code);
  EXPECT_EQ(zeichen, (std::vector<int32_t>{228, '5', 27})) << "ä in Windows-1252, a digit, Escape";

  // The game's own playback; the player's table is left alone.
  fs::remove(ordner_ / "tabelle" / "hiscore.dat");
  Optionen abspielen;
  abspielen.wiedergabe = datei;
  const Endstand wieder = Sitzung(abspielen, {});
  EXPECT_EQ(wieder.status, 0);
  EXPECT_EQ(wg::Hex64(wieder.hash), wg::Hex64(live.hash)) << "the playback ends in another state";
  EXPECT_EQ(wieder.punkte, live.punkte);
  EXPECT_EQ(wieder.level, live.level);
  EXPECT_FALSE(fs::exists(ordner_ / "tabelle" / "hiscore.dat")) << "the playback wrote the player's table";

  // The test driver, on its fake clock.
  const wg::Ergebnis r = wg::Spielen(sk);
  EXPECT_EQ(r.status, 0) << r.fehler;
  EXPECT_EQ(wg::Hex64(r.endHash), wg::Hex64(live.hash)) << "the driver ends in another state";
  EXPECT_EQ(r.punkte, live.punkte);
  EXPECT_EQ(r.level, live.level);
  EXPECT_EQ(wg::Hex(r.hiscore), wg::Hex(live.hiscore));
  for (const char* m : {"pause", "fokus", "escape_runde"}) EXPECT_TRUE(r.merkmale.count(m)) << m;

  // Live input during a playback is ignored, but Escape ends it.
  const Schritt dazwischen[] = {
      {900, [] { Fokus(false); }},
      {950, [] { Taste(SDLK_p, true); }},
      {1000, [] { Taste(SDLK_p, false); }},
      {1050, [] { Taste(SDLK_LEFT, true); }},
      {1300, [] { Taste(SDLK_ESCAPE, true); }},
  };
  const auto start = std::chrono::steady_clock::now();
  const Endstand unterbrochen = Sitzung(abspielen, dazwischen);
  EXPECT_EQ(unterbrochen.status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "Escape did not stop it";
  EXPECT_EQ(unterbrochen.modus, -1);
  EXPECT_FALSE(unterbrochen.pause);
  EXPECT_FALSE(unterbrochen.fokusWeg);
}

TEST_F(Aufnahme, EscapeStopsAPlaybackWhileItWaitsOutALongStep) {
  // A session that stood still for a minute (a message box left open, say).
  const std::string datei = (ordner_ / "stillstand.txt").string();
  std::ofstream(datei) << "saat 5\nuhr 16 17 17 60000 16\n";
  Optionen abspielen;
  abspielen.wiedergabe = datei;
  const Schritt escape[] = {{600, [] { Taste(SDLK_ESCAPE, true); }}};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Sitzung(abspielen, escape).status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Aufnahmeformat, TheRecordedClockIsWrittenBeforeEachInputAndReadBack) {
  wg::Skript s;
  s.saat = 123456789;
  s.hiscore = {0x41, 0};
  for (int i = 0; i < 45; ++i) s.uhr.push_back(i % 3 ? 17 : 16);
  win::Eingabe e;
  e.t = 16 + 17 + 17 + 16;
  e.e.art = win::Ereignis::Art::KeyDown;
  e.e.code = 39;
  s.eingaben.push_back(e);
  e.e.art = win::Ereignis::Art::Close;
  e.t = 500;
  s.eingaben.push_back(e);
  const std::string text = wg::SkriptSchreiben(s);
  EXPECT_EQ(text.find("wende"), std::string::npos) << "a recording has no wrap schedule";
  // The steps that reach the key's time come before it.
  EXPECT_NE(text.find("uhr 16 17 17 16\n66 taste rechts\n"), std::string::npos) << text;
  EXPECT_NE(text.find("500 schliessen\n"), std::string::npos) << text;
  const wg::Skript t = wg::SkriptLesen(text);
  EXPECT_EQ(t.uhr, s.uhr);
  EXPECT_EQ(t.saat, s.saat);
  EXPECT_EQ(wg::SkriptSchreiben(t), text);
}

// Runs the game with a file to play back (or to record into); its exit
// status and output.
std::pair<int, std::string> Starten(const std::string& datei, const char* option = "--wiedergabe") {
  const fs::path exe = fs::path(QUORVANE_BUILD_DIR) / "quorvane";
  const std::string befehl = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" +
                             fs::path(datei).parent_path().string() + "' '" + exe.string() + "' " + option + " '" +
                             datei + "' 2>&1";
  FILE* f = popen(befehl.c_str(), "r");
  if (!f) return {-1, ""};
  std::string ausgabe;
  char puffer[512];
  while (fgets(puffer, sizeof puffer, f)) ausgabe += puffer;
  const int status = pclose(f);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ausgabe};
}

TEST(Aufnahmeformat, DamagedOrForeignFilesEndWithOneLineAndStatus2) {
  const fs::path exe = fs::path(QUORVANE_BUILD_DIR) / "quorvane";
  if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built";
  const fs::path ordner = fs::temp_directory_path() / ("quorvane_kaputt_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string gut = "saat 7\nuhr 16 17 17\n33 taste rechts\n50 ende\n";
  struct Fall {
    const char* name;
    std::string inhalt;
    const char* grund;  // part of the line
  };
  const Fall faelle[] = {
      {"leer", "", "keine Aufnahme"},
      {"testskript", "saat 1\nwende 4000\n16 maus 320 300\n66 ende\n", "keine Aufnahme"},
      {"bild", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Zeile 1: unbekannter Eintrag"},
      {"abgeschnitten", gut.substr(0, gut.size() - 6), "Zeile 4"},
      {"nullschritt", "saat 7\nuhr 16 0 17\n", "falscher Uhrschritt 0"},
      {"kein_schritt", "saat 7\nuhr 16 x\n", "falscher Uhrschritt x"},
      {"grosser_schritt", "saat 7\nuhr 99999999999999999999\n", "falscher Uhrschritt"},
      {"nach_der_uhr", "saat 7\nuhr 16 17\n34 ende\n", "nach dem Ende der aufgenommenen Uhr"},
      {"rueckwaerts", "saat 7\nuhr 16 17 17\n33 taste y\n16 los y\n", "die Zeiten dürfen nicht zurückgehen"},
      {"fremde_zeile", "saat 7\nuhr 16\n[Desktop Entry]\n", "Zeile 3: unbekannter Eintrag [Desktop"},
      {"fehlt", "", "kann nicht gelesen werden"},
      {"ordner", "", "kann nicht gelesen werden"},
      {"fifo", "", "kann nicht gelesen werden"},  // never waited on
      {"riesig", "", "größer als 32 MB"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path p = ordner / f.name;
    const std::string name = f.name;
    if (name == "ordner") fs::create_directories(p);
    else if (name == "fifo") ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
    else if (name != "fehlt") std::ofstream(p, std::ios::binary) << f.inhalt;
    if (name == "riesig") fs::resize_file(p, (size_t(32) << 20) + 1);
    const auto [status, ausgabe] = Starten(p.string());
    EXPECT_EQ(status, 2) << ausgabe;
    EXPECT_EQ(std::count(ausgabe.begin(), ausgabe.end(), '\n'), 1) << ausgabe;
    EXPECT_NE(ausgabe.find(p.string()), std::string::npos) << ausgabe;
    EXPECT_NE(ausgabe.find(f.grund), std::string::npos) << ausgabe;
    EXPECT_FALSE(fs::exists(ordner / "quorvane")) << "the settings were written though nothing ran";
  }
  // A recording that cannot be written ends the same way, before the window opens.
  const std::string unschreibbar = (ordner / "gibt_es_nicht" / "sitzung.txt").string();
  const auto [status, ausgabe] = Starten(unschreibbar, "--aufnahme");
  EXPECT_EQ(status, 2) << ausgabe;
  EXPECT_EQ(ausgabe, "quorvane: " + unschreibbar + " kann nicht geschrieben werden\n");
  fs::remove_all(ordner);
}

}  // namespace

void Rad(int32_t y) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEWHEEL;
  ev.wheel.y = y;
  ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&ev);
}

void Tippe(SDL_Keycode sym) {
  Taste(sym, true);
  Taste(sym, false);
}

// The menus walked by the keys alone: Enter on the start screen, the help
// text scrolled by Down and the wheel, Tab to HIGHSCORE and Enter, Down to
// END and Space, Enter for QUIT.
const Schritt kTastenweg[] = {
    {300, [] { Tippe(SDLK_RETURN); }},
    {500, [] { Tippe(SDLK_DOWN); }},
    {600, [] { Tippe(SDLK_DOWN); }},
    {700, [] { Rad(-2); }},
    {800, [] { Rad(1); }},
    {900, [] { Tippe(SDLK_TAB); }},
    {1000, [] { Tippe(SDLK_TAB); }},
    {1100, [] { Tippe(SDLK_TAB); }},
    {1200, [] { Tippe(SDLK_RETURN); }},
    {1400, [] { Tippe(SDLK_DOWN); }},
    {1500, [] { Tippe(SDLK_SPACE); }},
    {1700, [] { Tippe(SDLK_RETURN); }},
    {2600, [] { Taste(SDLK_ESCAPE, true); }},  // only if QUIT failed
};

// Into a round by the keys: Space on the start screen, Tab to START, Enter.
const Schritt kTastenRunde[] = {
    {300, [] { Tippe(SDLK_SPACE); }},
    {500, [] { Tippe(SDLK_TAB); }},
    {600, [] { Tippe(SDLK_RETURN); }},
    {800, [] { Taste(SDLK_RIGHT, true); }},
    {1400, [] { Taste(SDLK_ESCAPE, true); }},
};

TEST_F(Aufnahme, AKeyboardOnlyWalkThroughTheMenusReplaysToTheSameEnd) {
  {
    const std::string datei = (ordner_ / "runde.txt").string();
    Optionen aufnehmen;
    aufnehmen.aufnahme = datei;
    const Endstand live = Sitzung(aufnehmen, kTastenRunde);
    ASSERT_EQ(live.status, 0);
    EXPECT_EQ(live.modus, -1) << "the keys started a round";
    const wg::Ergebnis r = wg::Spielen(wg::SkriptLesen(wg::DateiLesen(datei)));
    EXPECT_EQ(wg::Hex64(r.endHash), wg::Hex64(live.hash)) << "the driver ends in another state";
    EXPECT_TRUE(r.merkmale.count("escape_runde"));
  }
  const std::string datei = (ordner_ / "tasten.txt").string();
  Optionen aufnehmen;
  aufnehmen.aufnahme = datei;
  const Endstand live = Sitzung(aufnehmen, kTastenweg);
  ASSERT_EQ(live.status, 0);
  const wg::Skript sk = wg::SkriptLesen(wg::DateiLesen(datei));
  ASSERT_FALSE(sk.eingaben.empty());
  EXPECT_NE(sk.eingaben.back().e.code, 27) << "the walk ended by Escape, not by QUIT";

  const wg::Ergebnis r = wg::Spielen(sk);
  EXPECT_EQ(r.status, 0) << r.fehler;
  EXPECT_EQ(wg::Hex64(r.endHash), wg::Hex64(live.hash)) << "the driver ends in another state";
  for (const char* m : {"seite2", "regler", "seite3", "seite4", "quit"}) EXPECT_TRUE(r.merkmale.count(m)) << m;
  EXPECT_EQ(r.merkmale.count("escape_menue"), 0u);
}
