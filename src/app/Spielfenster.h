// The game's one window object: it owns every field of the game, in parts
// (one plain struct per piece of the game, declared in that piece's header),
// and every procedure that works on them, defined in one source file per
// piece.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Fehler.h"
#include "platform/DirectDraw.h"
#include "platform/Bildschirm.h"
#include "platform/Steuergeraet.h"

namespace win { class Fenster; }

// The whole picture, 640 x 480, as a rectangle of a copy, fill or lock.
constexpr dd::RECT GanzesBild{0, 0, win::BildBreite, win::BildHoehe};

// The values of Modus: what the mode loop runs.
namespace Modi {
constexpr int32_t Startbild = 1;  // the start screen
constexpr int32_t Menue = 2;      // the menu screens
constexpr int32_t Runde = -1;     // a round is running
}  // namespace Modi

// The values of MenueSeite: the page the menu shows. Spielen asks the mode
// loop for a round; the loop sets Keine while the round runs.
namespace Seiten {
constexpr int32_t Keine = 0;
constexpr int32_t Spielen = 1;
constexpr int32_t Hilfe = 2;
constexpr int32_t Highscore = 3;
constexpr int32_t Ende = 4;  // the credits, with the QUIT button
}  // namespace Seiten

// The sound bank's indices (SoundSpielen). Explosion, NurVorladen and the
// two unused indices after it share one file but keep buffers of their own.
namespace Klaenge {
constexpr int32_t MusikLinks = 1;
constexpr int32_t MusikRechts = 2;
constexpr int32_t KnopfStart = 3;  // the menu's buttons 1..4 are 3..6
constexpr int32_t KnopfHilfe = 4;
constexpr int32_t KnopfHighscore = 5;
constexpr int32_t KnopfEnde = 6;
constexpr int32_t Pflaster = 7;     // a ground plate lands
constexpr int32_t Einsteigen = 8;   // into or out of the truck, a plate taken
constexpr int32_t Explosion = 9;    // the bomb, a shot's hit
constexpr int32_t Sterben = 10;     // the astronaut dies
constexpr int32_t NurVorladen = 11;
constexpr int32_t Letzter = 13;     // the highest index with a file
}  // namespace Klaenge

// The module-level highscore table: ten names of eight characters
// (Windows-1252 bytes) and ten scores, entry 0 unused.
extern std::array<std::string, 11> HighscoreNamen;
extern std::array<int32_t, 11> HighscorePunkte;
extern int32_t HighscoreRang;

// The parts of the window's state, each in the header of the piece that owns it.
struct Ablauf;          // app/Ablauf.h: mode, display flags, focus, random generator
struct Katalog;         // display/Katalog.h: the display objects and sprite sheets
struct Laeuferbahnen;   // ui/Laeufer.h: the menu's circuit runners
struct Klangbank;       // sound/Soundbank.h: the sound device and buffers
struct Schriftsatz;     // ui/Schrift.h: the glyph tables
struct Highscoredatei;  // ui/Highscore.h: where the table is kept
struct Menuestand;      // ui/Menue.h: menu pages, buttons, name entry
struct Rundenstand;     // game/Runde.h: the round's clock, pause, score
struct Spielerstand;    // game/Spieler.h: keys, astronaut, truck, camera, fuel
struct Welt;            // game/Welt.h: the ground cells of the ring
struct Bombenstand;     // game/Bombe.h: the ground plate and the bomb
struct Waffenstand;     // game/Waffen.h: shots and the cannon
struct Feindestand;     // game/Feinde.h: the five kinds of enemy
struct Stationsstand;   // game/Station.h: level, station, countdown, rocket, plasma
struct Gefahrenstand;   // game/Gefahren.h: lives and the time of death
struct Sternfeld;       // render/Sterne.h: the star field's offsets

class Spielfenster {
  struct Teile;  // every part in one block, made with the window
  std::unique_ptr<Teile> teile_;

 public:
  Spielfenster();
  ~Spielfenster();
  Spielfenster(const Spielfenster&) = delete;
  Spielfenster& operator=(const Spielfenster&) = delete;

  // The window's state by parts; a source includes the headers of the parts
  // it uses, so a change in one part builds only those sources again.
  Ablauf& ablauf;
  Katalog& katalog;
  Laeuferbahnen& laeufer;
  Klangbank& klang;
  Schriftsatz& schrift;
  Highscoredatei& highscore;
  Menuestand& menue;
  Rundenstand& runde;
  Spielerstand& spieler;
  Welt& welt;
  Bombenstand& bombe;
  Waffenstand& waffen;
  Feindestand& feinde;
  Stationsstand& station;
  Gefahrenstand& gefahren;
  Sternfeld& sterne;

  // --- Application shell: start-up, mode loop, frame-start check, shutdown ---
  void Form_Load();
  void Init();
  void StartSchleife();
  bool ExModeActive();
  void FrameStartPruefung(bool startbild);  // the check every drawing routine makes first
  void BildBeginnen();  // the check, then a black back buffer (round and menu frames)
  [[noreturn]] void EndIt(int status = 0);
  void Form_Activate();
  void Form_LostFocus();
  void Form_GotFocus();
  void Form_Paint();
  void DoEvents();  // lets pending window events run
  win::Eingabeart Eingabeart() const;  // what a game controller's input means now
  void Weg(bool& grund);      // the window lost the focus or was hidden
  void Zurueck(bool& grund);  // ... and is back
  float Rnd();      // uniform in [0, 1), 24-bit resolution
  void Randomize(uint64_t saat);
  void Leerlauf();  // after the mode loop has returned: events only, until the program ends
  // A failure that ends a frame (or leaves the catalogue short) keeps the
  // game going; its cause goes to stderr, the first time only: "wo: cause".
  void Einmal(const char* wo, const std::exception& f);

  // --- Surface catalogue and runner tables ---
  void InitSurfaces();
  void SurfacesFreigeben();

  // --- Blit helpers: clipped copies to the back buffer or the text line ---
  void ddBitBlt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltAlles(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltAllesOCK(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltTempTxt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  // Runs zeichne with the back buffer locked for writing single pixels; it is
  // unlocked again also when zeichne fails, and the failure goes on.
  template <class F>
  void PixelZeichnen(F&& zeichne) {
    PixelSperren();
    try {
      zeichne();
    } catch (...) {
      PixelAbbrechen();
      throw;
    }
    PixelFreigeben();
  }
  void PixelSperren();    // locks the back buffer for writing; fails without one
  void PixelAbbrechen();  // unlocks it after a failure, which goes on
  void PixelFreigeben();  // unlocks it, checked

  // --- Sound bank ---
  void InitSound();
  void SoundSpielen(int32_t i, int32_t PosX);
  void MusikSpielen(int32_t i, int32_t PosX);
  void LoadWave(int32_t i, int32_t k, const std::string& sfile);

  // --- Bitmap font ---
  void SchriftTabellen();  // fills the glyph tables at start-up
  void SchriftAusgabe(int32_t PosX, int32_t PosY, std::string_view txt, int32_t Laenge, int32_t Start, int32_t OffStY);

  // --- Highscore file (the table itself is module-level, above) ---
  void HighscoreLaden();
  void HighscoreSpeichern();
  void HighscoreEinfuegen(int32_t score);
  std::string HighscorePfad() const;
  bool HighscoreAktuell();      // the table as it stands now; true when there is no file
  bool HighscoreSichern(bool gefragt);  // HighscoreSpeichern, telling the player when it fails
  void HighscoreMelden(const std::string& text);  // once, until a save works again
  void HighscoreNameEintragen(const std::string& name);  // on the round's own row, saved
  int32_t HighscoreEigeneZeile() const;                  // the row of the round's result now, 0: gone

  // --- Start screen, menu screens, name entry ---
  void Zeichne_Start();
  void Zeichne_Menue();
  void Form_MouseDown(int32_t Button, int32_t Shift, float x, float y);
  void Form_MouseMove(int32_t Button, int32_t Shift, float x, float y);
  void Form_MouseUp(int32_t Button, int32_t Shift, float x, float y);
  void Form_KeyPress(int32_t KeyAscii);
  bool Erlaubt(int32_t Zahl) const;
  void NamenSpeichern();
  void ErgebnisZeichnen();               // highscore page: result message and OK button
  void EintragZeichnen(int32_t y);       // highscore page: the row being typed, at y
  static std::string PunkteText(int32_t p);  // a score padded with "0" to six characters

  // --- Menu circuit runners ---
  void LaeuferBewegen(int32_t dt);
  void LaeuferZeichnen();
  void LaeuferSchritt(int32_t j);  // one pixel along the path for runner j

  // --- Round: frame loop and game clock ---
  void Schleife();
  void RundeVorbereiten();  // the round's set-up, before the first frame
  bool Bild();              // one frame of the round; true when the round ended in it
  int32_t Min(int32_t w1, int32_t w2) const { return w1 <= w2 ? w1 : w2; }
  int32_t Max(int32_t w1, int32_t w2) const { return w1 >= w2 ? w1 : w2; }
  void warte(int32_t z);
  // Checked access to a fixed array: an index outside it is an internal fault
  // (Fehlschlag) that abandons the round.
  template <class T, std::size_t N>
  static T& Eintrag(std::array<T, N>& a, int64_t i) {
    if (i < 0 || i >= static_cast<int64_t>(N))
      throw Fehlschlag(Fehlercode::Intern, "Index " + std::to_string(i) + " außerhalb 0.." + std::to_string(N - 1));
    return a[static_cast<std::size_t>(i)];
  }
  template <class T, std::size_t N>
  static const T& Eintrag(const std::array<T, N>& a, int64_t i) {
    if (i < 0 || i >= static_cast<int64_t>(N))
      throw Fehlschlag(Fehlercode::Intern, "Index " + std::to_string(i) + " außerhalb 0.." + std::to_string(N - 1));
    return a[static_cast<std::size_t>(i)];
  }

  // --- Controls ---
  void Form_KeyDown(int32_t KeyCode, int32_t Shift);
  void Form_KeyUp(int32_t KeyCode, int32_t Shift);
  void Steuerung();      // per-millisecond controls, after the automatic fire
  void Einsteigen();     // Down arrow: into or out of the truck
  void Tragen();         // Y key: pick up or drop
  void TankAnzeigen();   // fuel gauge and refill, after the countdown

  // --- Movement, world ring and camera ---
  void Bewegung();                 // the astronaut or the truck moves
  void RingWickeln();              // the player back onto the ring's middle copy, the world with him
  void TruckBlockieren();          // the truck stops at a crater
  void Kamera();                   // the view follows the player
  int32_t Zelle(double x) const;   // c(x) of a float position, rounded half to even
  int32_t Zelle(int32_t x) const;  // c(x) of a whole-number position
  void ZelleSetzen(int32_t c, int32_t wert);  // writes a cell, mirroring 0 into 512
  void Kratern(double x);                     // cells c(x - 12) and c(x + 13) become craters

  // --- Ground plates and the bomb ---
  void Fallen();                  // the falling plate, then the falling bomb
  void Loslassen(double schubY);  // releases what the astronaut carries, with a downward push
  void GetragenesFolgt();         // what the astronaut carries goes with him
  void NeueBombe();               // a spent bomb: a new one on the truck

  // --- Weapons and shots ---
  void AutomatischesFeuer();   // before the controls
  void SchuesseVerschieben();  // the shots within half a ring of the player
  void KanoneSchwenken();      // the raised cannon sinks back
  void SchuesseFliegen();      // the shots fly and hit, after the round's end check

  // --- Enemies ---
  void FeindeBewegen();  // every kind, after the camera
  void FeuerbaelleBewegen();
  void MeteoreBewegen();
  void ScheibenBewegen();  // first half of the list, then the second
  void TraubenBewegen();   // first half of the list, then the second
  void LanderBewegen();
  double LinksPlatzieren();   // a new x just left of the view
  double RechtsPlatzieren();  // a new x just right of the view
  double NeueHoehe();         // a new height 40..420

  // --- Station, countdown and rocket ---
  void StationBauen();
  void PlasmaBewegen();      // the station's plasma balls
  void RaketeBewegen();      // the launch and the flight
  void NaechstesLevel();     // the station destroyed: the next level
  void CountdownAnzeigen();  // the countdown's lamps, before the fuel gauge
  void RaketeAufsPodest();   // the rocket on its pad, on the truck's side
  void StationZerstoeren();  // level won: StationZerstoert and the site cratered

  // --- Hazards, lives and respawn ---
  void AstronautPruefen();  // respawn, or collisions
  bool BeruehrtAstronaut(double x, double y, double grenzeX, double grenzeY) const;

  // --- Scene rendering ---
  void Zeichne();
  void Sterne();
  // The layers of a round's frame, back to front (each one step of Zeichne).
  void HimmelZeichnen();               // five sky tiles
  void BergeZeichnen();                // mountain panorama
  void PlakatZeichnen();               // billboard
  void SchuesseZeichnen(int32_t n);    // shot trails of n pixels (32 in the truck, 63 on foot)
  void TruckZeichnen();                // truck, or the destroyed truck with flying wheels
  void BombeZeichnen();
  void FeindeZeichnen();               // all six kinds of enemy
  void RaketeZeichnen();               // rocket and its exhaust
  void StationZeichnen();
  void BodenZeichnen();                // ground cells; refreshes Boden(0) and Boden(513)
  void AstronautZeichnen();
  void PlattenZeichnen();              // carried or falling ground plates
  void FlammeZeichnen();               // jet flame
  void AnzeigeZeichnen();              // status display
  void MeldungenZeichnen();            // "Game Over" and the launch messages
  // Explosion frame (Spielzeit - t0) \ T of column spalte at (x, y), while it is below 16.
  void ExplosionZeichnen(int32_t t0, int32_t T, int32_t spalte, int32_t x, int32_t y);
};
