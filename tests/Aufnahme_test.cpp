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

#include "Dateien.h"
#include "Wiedergabe.h"
#include "app/Sitzung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "ui/Highscore.h"
#include "platform/Aufnahme.h"
#include "platform/Einstellungen.h"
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
  // A key held for a second or two fills the queue before the Escape.
  const Schritt hinterTasten[] = {{600, [] {
                                     for (int i = 0; i < 100; ++i) Taste(SDLK_a, true);
                                     Taste(SDLK_ESCAPE, true);
                                   }}};
  for (const std::span<const Schritt> eingabe : {std::span<const Schritt>(escape), std::span<const Schritt>(hinterTasten)}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Sitzung(abspielen, eingabe).status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

// 200 motions of a fast mouse at once, then Escape.
const Schritt kMausflut[] = {
    {300, [] {
       for (int i = 0; i < 200; ++i) Maus(SDL_MOUSEMOTION, 100 + i, 100 + i / 2);
     }},
    {1500, [] { Taste(SDLK_ESCAPE, true); }},
};

TEST_F(Aufnahme, MotionsAtOnePointAreOneLineAndTheRecordingEndsBeforeThePlayersLimitSayingSo) {
  const std::string datei = (ordner_ / "flut.txt").string();
  Optionen aufnehmen;
  aufnehmen.aufnahme = datei;
  const Endstand live = Sitzung(aufnehmen, kMausflut);
  ASSERT_EQ(live.status, 0);
  const std::string text = wg::DateiLesen(datei);
  size_t maus = 0;
  for (size_t i = text.find(" maus "); i != std::string::npos; i = text.find(" maus ", i + 1)) ++maus;
  EXPECT_GE(maus, 1u);
  EXPECT_LT(maus, 20u) << "a line for every motion";
  const wg::Ergebnis r = wg::Spielen(wg::SkriptLesen(text));
  EXPECT_EQ(wg::Hex64(r.endHash), wg::Hex64(live.hash)) << "the game saw other motions than the file holds";

  // A limit halfway into the session above what the recorder keeps free: it
  // says so before, stops with whole lines, and the player takes what it wrote.
  const size_t kopf = text.find("\nuhr "), grenze = 4096 + kopf + (text.size() - kopf) / 2;
  win::SetzeAufnahmeGrenze(grenze);
  fs::remove(ordner_ / "tabelle" / "hiscore.dat");  // the same head as before
  testing::internal::CaptureStderr();
  const Endstand begrenzt = Sitzung(aufnehmen, kMausflut);
  const std::string meldungen = testing::internal::GetCapturedStderr();
  EXPECT_EQ(begrenzt.status, 0) << meldungen;
  EXPECT_NE(meldungen.find("hat bald"), std::string::npos) << meldungen;
  EXPECT_NE(meldungen.find("endet hier"), std::string::npos) << meldungen;
  EXPECT_LE(fs::file_size(datei), grenze);
  EXPECT_LT(fs::file_size(datei), text.size());
  std::string fehler;
  win::SetzeAufnahmeGrenze(0);
  EXPECT_TRUE(win::AufnahmeLesen(datei, fehler)) << fehler << "\n" << wg::DateiLesen(datei);
}

TEST_F(Aufnahme, ARecordingThatCannotBeWrittenWholeEndsTheProgramWithAFailure) {
  Optionen aufnehmen;
  aufnehmen.aufnahme = "/dev/full";
  const Schritt escape[] = {{300, [] { Taste(SDLK_ESCAPE, true); }}};
  testing::internal::CaptureStderr();
  const Endstand e = Sitzung(aufnehmen, escape);
  const std::string meldungen = testing::internal::GetCapturedStderr();
  EXPECT_NE(e.status, 0);
  EXPECT_NE(meldungen.find("unvollständig"), std::string::npos) << meldungen;
}

TEST_F(Aufnahme, NeverOntoTheTableOrTheSettings) {
  const fs::path tabelle = ordner_ / "tabelle" / "hiscore.dat";
  const std::vector<uint8_t> alt = dateien::Tabelle({{"ANNA", 500}});
  dateien::SchreibeDatei(tabelle, alt);
  fs::create_symlink(tabelle, ordner_ / "verweis.txt");
  const std::string einstellungen = win::EinstellungsDatei();
  ASSERT_FALSE(einstellungen.empty());
  const Schritt escape[] = {{300, [] { Taste(SDLK_ESCAPE, true); }}};
  const std::pair<std::string, const char*> faelle[] = {
      {tabelle.string(), "die Highscore-Tabelle"},
      {(ordner_ / "tabelle" / ".." / "tabelle" / "hiscore.dat").string(), "die Highscore-Tabelle"},
      {(ordner_ / "verweis.txt").string(), "die Highscore-Tabelle"},
      {einstellungen, "die Einstellungsdatei"},
  };
  for (const auto& [pfad, was] : faelle) {
    SCOPED_TRACE(pfad);
    Optionen aufnehmen;
    aufnehmen.aufnahme = pfad;
    testing::internal::CaptureStderr();
    const Endstand e = Sitzung(aufnehmen, escape);
    const std::string meldungen = testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.status, kDateiAbgelehnt);
    EXPECT_EQ(meldungen, "quorvane: " + pfad + " ist " + was + ", keine Datei für eine Aufnahme\n");
    EXPECT_EQ(dateien::LeseDatei(tabelle), alt);
  }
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
  // An editor's byte-order mark says only that the file is UTF-8.
  EXPECT_EQ(wg::SkriptLesen("\xEF\xBB\xBF" + text).saat, s.saat);
  // A position between pixels is written so that it reads back the same.
  wg::Skript m;
  e.e = win::Ereignis();
  e.e.art = win::Ereignis::Art::MouseMove;
  e.e.x = 123456.7f;
  e.e.y = 0.1f;
  m.eingaben.push_back(e);
  const wg::Skript n = wg::SkriptLesen(wg::SkriptSchreiben(m));
  EXPECT_EQ(n.eingaben.at(0).e.x, e.e.x);
  EXPECT_EQ(n.eingaben.at(0).e.y, e.e.y);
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
      // Numbers that no window and no clock gives: refused, never taken as something else.
      {"maus_unendlich", "saat 7\nuhr 16 17\n1 maus 1e39 1e39\n", "Zeile 3: falsche Koordinate 1e39"},
      {"maus_gross", "saat 7\nuhr 16 17\n1 maus 3e9 0\n", "Zeile 3: falsche Koordinate 3e9"},
      {"maus_kleinste", "saat 7\nuhr 16 17\n1 ab -2147483648 -2147483648\n", "Zeile 3: falsche Koordinate"},
      {"maus_nan", "saat 7\nuhr 16 17\n1 auf nan 5\n", "Zeile 3: falsche Koordinate nan"},
      {"hex_vorzeichen", "saat 7\nhiscore -1+f\nuhr 16\n", "Zeile 2: falsches Hex -1"},
      {"saat_negativ", "saat -1\nuhr 16\n", "Zeile 1: falsche saat -1"},
      {"zeit_vorzeichen", "saat 7\nuhr 16 17\n+5 ende\n", "Zeile 3: unbekannter Eintrag +5"},
      {"taste_gross", "saat 7\nuhr 16 17\n5 taste 99999999999\n", "Zeile 3: falsche Taste 99999999999"},
      {"zeichen_gross", "saat 7\nuhr 16 17\n5 zeichen 4000\n", "Zeile 3: falscher Zeichencode 4000"},
      // A recording cut short by a full disk ends mid-line, whatever that line reads as.
      {"halbe_zeile", "saat 7\nuhr 16 17 17\nuhr 1", "Zeile 3 ist abgeschnitten"},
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

TEST(Aufnahmeformat, WhatAFileHoldsReachesTheTerminalPrintableAndShort) {
  const fs::path exe = fs::path(QUORVANE_BUILD_DIR) / "quorvane";
  if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built";
  const fs::path ordner = fs::temp_directory_path() / ("quorvane_zeigbar_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string esc = "\x1b]0;x\x07\x1b[2J\x9b" + std::string(1 << 20, 'w');  // a title, a clear, 1 MB
  const std::string kopf = "saat 7\nuhr 16 17\n";
  const std::pair<const char*, std::string> faelle[] = {
      {"eintrag", kopf + esc + "\n"},
      {"rest", "saat 7 " + esc + "\n"},
      {"taste", kopf + "1 taste " + esc + "\n"},
      {"zeichen", kopf + "1 zeichen " + esc + "\n"},
      {"eingabe", kopf + "1 " + esc + "\n"},
      {"zeit", kopf + "1" + esc + " ende\n"},
      {"koordinate", kopf + "1 maus " + esc + " 3\n"},
      {"fokus", kopf + "1 fokus " + esc + "\n"},
      {"hex", "saat 7\nhiscore \x1b[" + std::string(1 << 20, 'f') + "\n"},
      {"schritt", "saat 7\nuhr " + esc + "\n"},
      {"name\x1b[2J", "saat 7\n"},  // the file's own name
  };
  for (const auto& [name, inhalt] : faelle) {
    SCOPED_TRACE(name);
    const fs::path p = ordner / name;
    std::ofstream(p, std::ios::binary) << inhalt;
    const auto [status, ausgabe] = Starten(p.string());
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::count(ausgabe.begin(), ausgabe.end(), '\n'), 1);
    EXPECT_LT(ausgabe.size(), ordner.string().size() + 200);
    EXPECT_FALSE(std::any_of(ausgabe.begin(), ausgabe.end() - 1, [](char c) { return (c >= 0 && c < 32) || c == 127; }))
        << ausgabe.substr(0, 300);
    EXPECT_EQ(ausgabe.find('\x9b'), std::string::npos) << "a terminal's 8-bit CSI";
  }
  fs::remove_all(ordner);
}

TEST(Aufnahmeformat, AClockThatJumpsByMostOfItsRangeIsPlayedThroughWithEveryIntervalOnTheCounter) {
  // Into a round, then three jumps of 1.7e9 ms: the game time passes 2^31,
  // and every interval the round takes between two of its times (a meteor's
  // wait, a death's, the station's, the countdown, the next shot) must be
  // taken on the 32-bit counter; the sanitizers' build stops at any other.
  std::string text = "saat 7\nuhr 16 17 17 16 17 17\n50 auf 320 300\nuhr 16 17 17 16 17 17\n"
                     "100 maus 110 205\n101 ab 110 205\n102 auf 110 205\n";
  const std::string sekunde = " 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17";
  text += "uhr" + sekunde + "\n";
  for (int i = 0; i < 3; ++i) text += "uhr 1700000000" + sekunde + "\n";
  const wg::Skript s = wg::SkriptLesen(text);
  wg::Optionen o;
  o.grenze = 0xFFFFFFFFu;
  o.klangOrdner = std::string(QUORVANE_BUILD_DIR) + "/sound";
  // (The game time itself wraps past 2^31 ms, as the counter does, so the
  // invariants that hold for rounds shorter than 24.9 days are not asked.)
  const wg::Ergebnis r = wg::Spielen(s, o);
  EXPECT_EQ(r.status, 0) << r.fehler;
  EXPECT_GT(r.runden, 0);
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
