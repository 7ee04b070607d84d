// The game's one window object: every field of the game and every procedure
// that works on them. Fields are grouped by the piece of the game that owns
// them; member functions are defined in one source file per piece.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Fehler.h"
#include "platform/Datei.h"
#include "platform/DirectDraw.h"
#include "platform/Bildschirm.h"
#include "platform/DirectSound.h"
#include "platform/Ordner.h"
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

class Spielfenster {
 public:
  Spielfenster();
  ~Spielfenster();
  Spielfenster(const Spielfenster&) = delete;  // the one window object
  Spielfenster& operator=(const Spielfenster&) = delete;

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
  bool FokusWeg = false, Verborgen = false;
  float Rnd();      // uniform in [0, 1), 24-bit resolution
  void Randomize(uint64_t saat);
  void Leerlauf();  // after the mode loop has returned: events only, until the program ends

  int32_t Modus = 0;
  bool SurfacesLaden = false;
  bool DisplayBereit = false;
  bool ExModeVerloren = false;
  int32_t FokusVerlorenZeit = 0;
  std::array<int32_t, 27> RingX{}, RingY{};
  uint64_t ZufallsZustand = 0;
  std::unique_ptr<dd::DirectDraw> DirectDraw;
  dd::SurfacePtr Primaerflaeche, BackBuffer, StartBild;

  // --- Surface catalogue and runner tables ---
  void InitSurfaces();
  void SurfacesFreigeben();
  dd::SurfacePtr AstronautBild, BodenBild, FeuerBild, AutoBild, Rad1Bild, Rad2Bild, KanoneBild,
      Feind1Bild, ExplosionBild, BombeBild, StationBild, AnzeigeBild, BergeBild, GalaxyBild,
      MenueBild, LaeuferBild, PointerBild, SchriftBild, TextZeile;
  // LaeuferMaske covers x -1..641, y -1..481: index [x + 1][y + 1].
  std::array<std::array<bool, 483>, 643> LaeuferMaske{};
  bool Maske(int32_t x, int32_t y) const { return LaeuferMaske[x + 1][y + 1]; }
  std::array<std::array<uint32_t, 4>, 101> LaeuferFarben{};  // [shade][family]
  std::array<std::array<int32_t, 64>, 51> LaeuferX{}, LaeuferY{};  // [runner][trail point]
  std::array<int32_t, 51> LaeuferDX{}, LaeuferDY{};

  // --- Blit helpers: clipped copies to the back buffer or the text line ---
  void ddBitBlt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltAlles(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltAllesOCK(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  void ddBitBltTempTxt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx, int32_t qy);
  // Runs zeichne with the back buffer locked for writing single pixels; it is
  // unlocked again also when zeichne fails, and the failure goes on.
  template <class F>
  void PixelZeichnen(F&& zeichne) {
    if (!BackBuffer) throw Fehlschlag(dd::DDERR_SURFACELOST, "no back buffer");
    Pruefe(BackBuffer->Lock(&GanzesBild, dd::DDLOCK_WRITEONLY), "Lock");
    try {
      zeichne();
    } catch (...) {
      BackBuffer->Unlock();
      throw;
    }
    Pruefe(BackBuffer->Unlock(), "Unlock");
  }

  // --- Sound bank ---
  void InitSound();
  void SoundSpielen(int32_t i, int32_t PosX);
  void MusikSpielen(int32_t i, int32_t PosX);
  void LoadWave(int32_t i, int32_t k, const std::string& sfile);
  bool SoundAn = false;
  std::unique_ptr<ds::DirectSound> DirectSound;
  std::string SoundPfad;
  std::array<std::string, 16> SoundDatei;
  std::array<std::array<std::unique_ptr<ds::SoundBuffer>, 11>, 16> SoundPuffer;
  std::array<std::array<bool, 11>, 16> PufferGeladen{};

  // --- Bitmap font ---
  void SchriftTabellen();  // fills the glyph tables at start-up
  void SchriftAusgabe(int32_t PosX, int32_t PosY, std::string_view txt, int32_t Laenge, int32_t Start,
                      int32_t OffStY);
  std::array<int32_t, 31> SchriftGross{}, SchriftKlein{};
  std::array<int32_t, 21> SchriftZiffern{};

  // --- Highscore file (the table itself is module-level, above) ---
  void HighscoreLaden();
  void HighscoreSpeichern();
  void HighscoreEinfuegen(int32_t score);
  std::string HighscorePfad() const;
  std::string HighscoreOrdner;  // where hiscore.dat lives; empty: win::DatenOrdner()
  bool HighscoreAktuell();      // the table as it stands now; true when there is no file
  bool HighscoreSichern(bool gefragt);  // HighscoreSpeichern, telling the player when it fails
  void HighscoreMelden(const std::string& text);  // once, until a save works again
  void HighscoreNameEintragen(const std::string& name);  // on the round's own row, saved
  int32_t HighscoreEigeneZeile() const;  // the row of the round's result now, 0: gone
  // A failed save leaves the table in memory ahead of the file: it stays the
  // table while the file reads as it did then (HighscoreStand).
  bool HighscoreVoraus = false;
  win::Gelesen HighscoreStand;
  bool HighscoreGemeldet = false;  // the player knows the table is not being kept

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
  int32_t MenueSeite = 0;
  int32_t KnopfMaus = 0;
  int32_t KnopfGedrueckt = 0;
  int32_t ReglerY = 0;
  bool ReglerZiehen = false;
  bool EintragOffen = false;
  std::string EingabeName;  // Windows-1252 bytes, 0..8 characters
  int32_t LetzterKnopfSound = 0;  // static local of Form_MouseMove
  int32_t MenueZeitVorher = 0;    // static local of Zeichne_Menue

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
      throw Fehlschlag(Fehlercode::Intern, "index " + std::to_string(i) + " outside 0.." + std::to_string(N - 1));
    return a[static_cast<std::size_t>(i)];
  }
  template <class T, std::size_t N>
  static const T& Eintrag(const std::array<T, N>& a, int64_t i) {
    if (i < 0 || i >= static_cast<int64_t>(N))
      throw Fehlschlag(Fehlercode::Intern, "index " + std::to_string(i) + " outside 0.." + std::to_string(N - 1));
    return a[static_cast<std::size_t>(i)];
  }
  int32_t RundenStart = 0;
  int32_t Spielzeit = 0;
  int32_t TickJetzt = 0;
  int32_t TickVorher = 0;
  int32_t BildZeit = 0;
  float Schritt = 0;
  bool Pause = false;
  int32_t Punkte = 0;
  int32_t GameOverZeit = 0;

  // --- Controls ---
  void Form_KeyDown(int32_t KeyCode, int32_t Shift);
  void Form_KeyUp(int32_t KeyCode, int32_t Shift);
  void Steuerung();      // per-millisecond controls (frame step 5)
  void Einsteigen();     // Down arrow: into or out of the truck
  void Tragen();         // Y key: pick up or drop
  void TankAnzeigen();   // fuel gauge and refill (frame step 22)
  bool TasteLinks = false, TasteRechts = false, TasteOben = false, TasteUnten = false, TasteY = false;
  bool UntenFrei = false;
  bool YFrei = false;
  bool ImTruck = false;
  int32_t AstronautRichtung = 0;
  int32_t TruckRichtung = 0;
  bool Schub = false;
  double Treibstoff = 0;
  std::array<bool, 27> TankAnzeige{};

  // --- Movement, world ring and camera ---
  void Bewegung();         // frame step 6
  void RingWickeln();      // frame step 8
  void TruckBlockieren();  // frame step 9
  void Kamera();           // frame step 13
  int32_t Zelle(double x) const;   // c(x) of a float position, rounded half to even
  int32_t Zelle(int32_t x) const;  // c(x) of a whole-number position
  void ZelleSetzen(int32_t c, int32_t wert);  // writes a cell, mirroring 0 into 512
  void Kratern(double x);  // cells c(x - 12) and c(x + 13) become craters
  float SpielerX = 0, SpielerY = 0;
  float SpielerVx = 0, SpielerVy = 0;
  float TruckX = 0;
  float KameraX = 0;
  std::array<int32_t, 514> Boden{};

  // --- Ground plates and the bomb ---
  void Fallen();           // frame step 7: the falling plate, then the falling bomb
  void Loslassen(double schubY);  // releases what the astronaut carries, with a downward push
  void GetragenesFolgt();  // frame step 10
  void NeueBombe();        // frame step 18
  int32_t Traegt = 0;
  int32_t Faellt = 0;
  int32_t BombeAufTruck = 0;
  float PlatteX = 0, PlatteY = 0, PlatteVx = 0, PlatteVy = 0;
  float BombeX = 0, BombeY = 0, BombeVx = 0, BombeVy = 0;
  int32_t BombeExplodiert = 0;

  // --- Weapons and shots ---
  void AutomatischesFeuer();   // frame step 5, before the controls
  void SchuesseVerschieben();  // frame step 11
  void KanoneSchwenken();      // frame step 12
  void SchuesseFliegen();      // frame step 21
  std::array<bool, 11> SchussAktiv{};
  std::array<double, 11> SchussX{}, SchussY{}, SchussDx{}, SchussDy{};
  int32_t NaechsterSchuss = 0;
  float KanonenHub = 0;
  int32_t KanonenWinkel = 0;

  // --- Enemies ---
  void FeindeBewegen();  // frame step 14
  void FeuerbaelleBewegen();
  void MeteoreBewegen();
  void ScheibenBewegen();  // first half of the list, then the second
  void TraubenBewegen();   // first half of the list, then the second
  void LanderBewegen();
  double LinksPlatzieren();   // a new x just left of the view
  double RechtsPlatzieren();  // a new x just right of the view
  double NeueHoehe();         // a new height 40..420
  int32_t FeuerballAnzahl = 0;
  std::array<float, 21> FeuerballX{}, FeuerballY{};
  std::array<int32_t, 21> FeuerballTreffer{};
  int32_t MeteorAnzahl = 0;
  std::array<float, 21> MeteorX{}, MeteorY{};
  std::array<int32_t, 21> MeteorWeg{};
  int32_t ScheibeAnzahl = 0;
  std::array<float, 21> ScheibeX{}, ScheibeY{}, ScheibeDy{};
  std::array<int32_t, 21> ScheibeTreffer{};
  int32_t TraubeAnzahl = 0;
  std::array<float, 21> TraubeX{}, TraubeY{}, TraubeBasisX{}, TraubeBasisY{};
  std::array<int32_t, 21> TraubeStart{}, TraubeTreffer{};
  int32_t LanderAnzahl = 0;
  std::array<float, 3> LanderX{}, LanderY{}, LanderHoehe{};
  std::array<int32_t, 3> LanderEinschlag{};
  // Every kind of enemy, the station's plasma balls among them, in the order
  // they are drawn: f(art, anzahl, X, Y, weg) with the kind's count as it
  // stands and its arrays (members 1..anzahl; weg holds the game time a
  // member was hit or went away, 0 while it is active).
  enum class Feindart { Meteor, Feuerball, Scheibe, Traube, Lander, Plasma };
  template <class F>
  void FeindeDurchgehen(F&& f) {
    f(Feindart::Meteor, MeteorAnzahl, MeteorX, MeteorY, MeteorWeg);
    f(Feindart::Feuerball, FeuerballAnzahl, FeuerballX, FeuerballY, FeuerballTreffer);
    f(Feindart::Scheibe, ScheibeAnzahl, ScheibeX, ScheibeY, ScheibeTreffer);
    f(Feindart::Traube, TraubeAnzahl, TraubeX, TraubeY, TraubeTreffer);
    f(Feindart::Lander, LanderAnzahl, LanderX, LanderY, LanderEinschlag);
    f(Feindart::Plasma, int32_t(PlasmaX.size()) - 1, PlasmaX, PlasmaY, PlasmaWeg);
  }

  // --- Station, countdown and rocket ---
  void StationBauen();
  void PlasmaBewegen();      // frame step 15
  void RaketeBewegen();      // frame step 16
  void NaechstesLevel();     // frame step 19
  void CountdownAnzeigen();  // frame step 22, before the fuel gauge
  void RaketeAufsPodest();   // the rocket on its pad, on the truck's side
  void StationZerstoeren();  // level won: StationZerstoert and the site cratered
  int32_t Level = 0;
  int32_t StationX = 0;
  int32_t StationZerstoert = 0;
  int32_t LevelStart = 0;
  int32_t CountdownTakt = 0;
  std::array<bool, 27> CountdownAnzeige{};
  float RaketeX = 0, RaketeY = 0;
  int32_t RaketeStart = 0;
  int32_t RaketeTreffer = 0;
  int32_t RaketeLeben = 0;
  std::array<float, 11> PlasmaX{}, PlasmaY{}, PlasmaVx{}, PlasmaVy{};
  std::array<int32_t, 11> PlasmaWeg{};

  // --- Hazards, lives and respawn ---
  void AstronautPruefen();  // frame step 17: respawn, or collisions
  bool BeruehrtAstronaut(double x, double y, double grenzeX, double grenzeY) const;
  int32_t TodZeit = 0;
  int32_t Leben = 0;

  // --- Scene rendering ---
  void Zeichne();
  void Sterne();
  std::array<uint8_t, 2001> SternVersatzX{}, SternVersatzY{};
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
