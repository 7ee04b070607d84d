// Scripted replays of the whole program: a plain-text script of timed input
// runs the game headless from Form_Load on (start screen, menu, rounds, name
// entry) on a fake clock with a fixed seed, until Escape ends it. Every frame
// (every flip) adds a hash of the game's state to a running hash; the run
// reports that, the final state's hash, the figures of the last round and the
// bytes of hiscore.dat at the end.
//
// The script format is the program's own (platform/Skript.h): the same
// reader and writer serve the player's recordings.
//
// The clock: before the first event point the tick count reads the seed, so
// the start-up's Randomize takes it; from then on it advances by the
// schedule's frame time once per flip. Loops that wait on the clock (warte)
// advance it by 1 ms per pass, a wait for a lost screen by 10 ms per pass.
// A script with a recorded clock (uhr lines: a player's recording) runs on
// that instead, whatever the schedule: it starts at the seed and moves by the
// next step wherever the schedule would move (win::Uhrtakt); when its steps
// run out, the window is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Ereignisse.h"
#include "platform/Skript.h"
#include "platform/Sprache.h"

class Spielfenster;

namespace wg {

// Clock schedules. Stetig: 16, 17, 17 ms per frame (60 per second). Zittern:
// the same with a deterministic jitter of -1, 0 or +1 ms. Stocken: the same,
// with a 500 ms stall every 250 frames. Wende31 / Wende32: steady, with the
// tick count passing 2^31 / wrapping at 2^32 `wende` ms after the start.
// Fest: 17 ms every frame.
enum class Takt { Stetig, Zittern, Stocken, Wende31, Wende32, Fest };
std::string TaktName(Takt t);
std::optional<Takt> TaktAusName(const std::string& name);
// The schedules whose results are recorded beside every script.
const std::vector<Takt>& AufgezeichneteTakte();
// Frame time of flip n (0-based) under a schedule.
uint32_t Bildzeit(Takt t, int64_t n);

using win::Eingabe;
using win::Hex;
using win::Skript;
using win::SkriptLesen;
using win::SkriptSchreiben;
std::string DateiLesen(const std::string& pfad);
void DateiSchreiben(const std::string& pfad, const std::string& inhalt);

// Sections of the state hash. Uhr: the fields that hold absolute tick counts
// (RundenStart, TickJetzt, TickVorher, FokusVerlorenZeit, the menu's previous
// frame time); everything else holds only game time or no time at all.
enum Teil : uint32_t {
  Shell = 1,       // mode, flags, gauge tables, the random generator's state
  Laeufer = 2,     // the runners' trails and directions
  Menue = 4,       // menu page, buttons, knob, name entry
  Highscore = 8,   // the module-level table and rank
  Schrift = 16,    // the glyph tables
  Runde = 32,      // every field of the round: clock (game time), controls,
                   // movement, ground, plates, bomb, shots, enemies, station,
                   // rocket, plasma, lives, star offsets
  Uhr = 64,
  Alles = 127,
};
// The sound bank is left out on purpose: with and without a sound device the
// game's state must be the same.
uint64_t ZustandsHash(const Spielfenster& s, uint32_t teile = Alles);

// Each part of the window hashed on its own (the module-level highscore
// table as "tabelle"), in the order of the state hash, 32 bits each: a run
// keeps them every kTeilAbstand frames, so that one that differs from its
// recording names where and in which parts it first did.
constexpr int64_t kTeilAbstand = 500;
using Teilwerte = std::vector<std::pair<std::string, uint32_t>>;
Teilwerte TeilHashes(const Spielfenster& s);
struct Teilstand {
  int64_t bild = 0;  // the frame count when they were taken
  Teilwerte werte;
};

// What keeps the hash complete: the members of Spielfenster it covers, in
// the order it hashes them, and the members it leaves out on purpose, each
// with the reason. A member in neither list fails the test that reads the
// window's declaration (Wiedergabe.TheStateHashCoversEveryMemberOfTheWindow).
std::vector<std::string> GehashteFelder();
const std::map<std::string, std::string>& NichtGehashteFelder();

// The invariants of the game's state after a frame: positions in their
// ranges (the player between 12800 and 25600, the truck, bomb, station and
// rocket within half a ring of him, heights on the screen), every count
// within its array, fuel within 0..1000, lives 0..5, ground cells -1, 0 or
// 1, the menu's fields in their ranges. Empty when all hold, else what broke.
// wiedergeborenBei: the astronaut was put back into the truck in this
// frame, and this was his x after the frame before. That step comes after
// the wrap and the re-basing, so the player is at the truck's x, which the
// next frame's wrap brings between 12800 and 25600, and the bomb, station
// and rocket are still within half a ring of where he was.
std::string Invarianten(const Spielfenster& s, std::optional<double> wiedergeborenBei = {});

// Invarianten frame after frame, knowing from the frame before whether the
// astronaut was put back into the truck in this one.
class Waechter {
 public:
  std::string operator()(const Spielfenster& s);

 private:
  int32_t vorTod_ = 0;
  double vorX_ = 0;
};

// Paths of the game a run went through, as seen frame by frame.
//   bombe         a level won by the bomb
//   abgeschossen  the launched rocket shot down
//   gerammt       the launched rocket rammed by the astronaut
//   gameover_leben / gameover_rakete   the round lost by the sixth death / the rocket
//   platte        a crater repaired by a ground plate
//   pause         the round paused
//   fokus         focus lost or the window hidden during a round
//   ring          the truck driven 12800 px (once round the ring) in one round
//   level10       level 10 or higher reached
//   seite2 seite3 seite4   the menu's help, highscore and end page shown
//   regler        the help knob dragged
//   name          a name stored in the table; umlaut: with an umlaut in it
//   rang1..rang11 the rank a finished round reached (11: not in the table)
//   escape_start escape_menue escape_runde   the program ended by Escape there
//   quit          the program ended by the END page's QUIT button
//   abgebrochen   a round abandoned by an internal fault
struct Ergebnis {
  int status = -1;          // ProgrammEnde's status; -2 a failure escaped, -4 the time limit
  std::string fehler;       // what escaped, if anything
  uint64_t laufHash = 0;    // running hash over every frame
  uint64_t spielHash = 0;   // the same without the absolute tick counts (section Uhr)
  uint64_t endHash = 0;     // the state at the end
  int64_t bilder = 0;       // frames (flips)
  uint32_t dauer = 0;       // ms of fake clock from the start to the end
  int32_t punkte = 0, level = 0, leben = 0, modus = 0, menueSeite = 0;
  int32_t runden = 0;       // rounds started
  int32_t hoechstesLevel = 0;
  int64_t rundenzeit = 0;   // ms of game time (Spielzeit) played over all rounds
  std::vector<uint8_t> hiscore;  // hiscore.dat at the end (empty: none)
  std::set<std::string> merkmale;
  std::vector<Teilstand> teile;  // every kTeilAbstand frames
  // Every round that ended (lost, then ranked as the game ranks it), in
  // order: its score and level, and the name typed for it on the table
  // (Windows-1252 bytes without the padding; empty: none was typed).
  struct Runde {
    int32_t punkte = 0, level = 0;
    std::string name;
    uint32_t ende = 0;  // ms since the start when the game ranked it
  };
  std::vector<Runde> beendeteRunden;
};

class Treiber;

struct Optionen {
  Takt takt = Takt::Stetig;
  // Where hiscore.dat lives; empty: a fresh temporary folder, removed afterwards.
  std::string ordner;
  // The file before the start; nullopt: the script's, or no file.
  std::optional<std::vector<uint8_t>> hiscore;
  // Folder of the WAV files (with a sound device): the bank's file names
  // are pointed there at the first event point. Empty: left as they are.
  std::string klangOrdner;
  // The run is stopped when the fake clock has run this long (status -4).
  uint32_t grenze = 60u * 60u * 1000u;
  // Called after every frame (at the event point that sees its flip), and at
  // every event point (after the script's events of that moment are queued).
  std::function<void(Treiber&)> nachBild;
  std::function<void(Treiber&)> beiDoEvents;
  // Keep the per-frame hashes (Ergebnis is returned with them in Treiber).
  bool bildHashes = false;
  uint32_t hashTeile = Alles;
  // The schedule's clock starts at the seed, as a recording's does (no jump
  // to the schedule's own start after the start-up read it).
  bool abSaat = false;
  // No pixel is drawn (dd::OhneBildinhalt): the same game, faster.
  bool ohneBild = false;
  // The language of the pictures and texts: German, whatever the locale,
  // unless a run asks for English (no rule reads it: the hashes are the same).
  win::Sprache sprache = win::Sprache::Deutsch;
};

// What the callbacks see and may do while a run goes on.
class Treiber {
 public:
  Spielfenster& spiel;
  const Optionen& optionen;
  int64_t bild = 0;          // frames so far
  uint32_t jetzt = 0;        // ms since the start
  uint32_t tick = 0;         // the tick count itself
  bool neueZeit = false;     // the clock advanced at this event point
  std::vector<uint64_t> bildHashes;
  // Queues an event now (delivered in this event point) and, when recording,
  // writes it into the recorded script at the current time.
  void Sende(const win::Ereignis& e);
  Skript* aufnahme = nullptr;
  // The paths seen so far.
  const std::set<std::string>* merkmale = nullptr;
  // The last event queued (by the script or by Sende).
  win::Ereignis letztes;
  bool hatLetztes = false;
  // Advances the fake clock by ms right now (a stall outside the schedule).
  void Vor(uint32_t ms) { zusatz += ms; }
  uint32_t zusatz = 0;
  Treiber(Spielfenster& s, const Optionen& o) : spiel(s), optionen(o) {}
};

// Runs the whole program on the script, on the window and sound of the
// process (tests and the world table's worker make it headless first, see
// win::OhneBildschirm); without a sound device the game runs silently. `aufnahme`, when given, receives the
// script's own events and every event the callbacks send, with their times.
Ergebnis Spielen(const Skript& skript, const Optionen& optionen = {}, Skript* aufnahme = nullptr,
                 std::vector<uint64_t>* bildHashes = nullptr);

// A script as a player's recording: its inputs at their times, and the
// clock the schedule ran (started at the seed: abSaat) as recorded steps,
// so the recording plays the game that run played (the same spielHash,
// rounds and table) wherever it is replayed.
Skript AlsAufnahme(const Skript& skript, Takt takt = Takt::Stetig);

// The expected results beside a script: one line per schedule.
struct Erwartung {
  Takt takt = Takt::Stetig;
  uint64_t laufHash = 0, spielHash = 0, endHash = 0;
  int64_t bilder = 0;
  int status = 0;
  int32_t punkte = 0, level = 0;
  std::vector<uint8_t> hiscore;
  std::vector<Teilstand> teile;  // the "teile" lines after the schedule's line
};
// The schedule's line, then one "teile" line per kept set of part hashes.
std::string ErwartungZeile(Takt t, const Ergebnis& e);
std::string TeilZeilen(Takt t, const Ergebnis& e);
// Where a run first differs from its recording, by the part hashes: the
// frame and the parts; empty when every kept set agrees.
std::string ErsterUnterschied(const Erwartung& erwartet, const Ergebnis& lauf);
std::vector<Erwartung> ErwartungenLesen(const std::string& text);
std::string Hex64(uint64_t v);

// Key codes used by scripts.
constexpr int32_t VK_LINKS = win::Taste::Links, VK_OBEN = win::Taste::Hoch, VK_RECHTS = win::Taste::Rechts,
                  VK_UNTEN = win::Taste::Runter, VK_P = win::Taste::P, VK_Y = win::Taste::Y;

}  // namespace wg
