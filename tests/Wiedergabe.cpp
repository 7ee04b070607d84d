// The replay driver: parses scripts, runs the whole program on the fake clock
// with the script's input, hashes the state after every frame and watches
// which paths of the game the run goes through.
#include "Wiedergabe.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include <unistd.h>

#include "app/Spielfenster.h"
#include "platform/DirectDraw.h"
#include "platform/Pruefstand.h"
#include "platform/Zeichensatz.h"
#include "platform/Ereignisse.h"
#include "platform/Fenster.h"

// A member added to the game window must be hashed in Abschnitte below, in
// the section of the piece it belongs to, or be listed in
// NichtGehashteFelder with the reason; then the size here is brought up to
// date. (Wiedergabe_test checks the names on every platform; this check
// fails the build already, where the layout is the one it was counted on.)
#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(Spielfenster) == 350264,
              "the members of Spielfenster changed: hash a new one in Abschnitte or list it in NichtGehashteFelder");
#endif

namespace wg {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- schedules

constexpr uint32_t kMuster[3] = {16, 17, 17};

// The splitmix64 step: unsigned arithmetic that wraps, so the same input gives the same value on
// every platform. It finishes the hashes, chains the frames and supplies the jitter of one
// schedule; a changed constant changes every expected hash.
uint64_t Mische(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The two Wende schedules start s.wende ms before the tick count passes a critical value. With
// wende 1000, Wende31 starts at 2147482648 and reaches 0x80000000, negative when read as signed,
// after 1000 ms; Wende32 starts at 4294966296 and comes round to 0 after the same time.
uint32_t Startzeit(Takt t, const Skript& s) {
  if (!s.uhr.empty()) return s.saat;  // a recording's clock goes on from its seed
  switch (t) {
    case Takt::Wende31: return 0x80000000u - s.wende;
    case Takt::Wende32: return 0u - s.wende;
    default: return 5000;
  }
}

// ---------------------------------------------------------------- hashing

class Mischer {
 public:
  // The multiplication carries differences only towards the high bits, and the shift brings them
  // back down. The result depends on the order of the words, so swapping two values changes the
  // hash.
  void Wort(uint64_t w) {
    h_ = (h_ ^ w) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
  }
  void I(int64_t v) { Wort(static_cast<uint64_t>(v)); }
  void B(bool v) { Wort(v ? 1 : 0); }
  // The bit pattern is hashed, not the value: 0.0 and -0.0 compare equal but hash differently, and
  // the smallest rounding difference shows.
  void F(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    Wort(b);
  }
  void D(double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    Wort(b);
  }
  // The length goes first, so that "ab" followed by "c" does not hash like "a" followed by "bc".
  // The bytes are taken as unsigned because a plain char above 0x7F would be sign-extended where
  // char is signed.
  void S(const std::string& s) {
    Wort(s.size());
    for (unsigned char c : s) Wort(c);
  }
  // Arrays of numbers go through Block as raw memory; strings and nested arrays go element by
  // element through the Eins overloads, which lead back here for an inner array. A new element
  // type needs an Eins overload of its own.
  template <class T, size_t N>
  void A(const std::array<T, N>& a) {
    Wort(N);
    if constexpr (std::is_arithmetic_v<T>) {
      // Values of one type side by side: hashed eight bytes at a time.
      Block(a.data(), sizeof(T) * N);
    } else {
      for (const T& v : a) Eins(v);
    }
  }
  // The tail of 0 to 7 bytes is hashed as a last word, with its length in the top byte. For n = 10
  // there is one full word, then a word with the two remaining bytes and 2 << 56. When n is a
  // multiple of 8 the last word is simply 0. The words are read in the machine's byte order.
  void Block(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, b + i, 8);
      Wort(w);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, b + i, n - i);
    Wort(rest ^ (uint64_t(n - i) << 56));
  }
  // The tag is hashed like a value, so leaving a section out, or moving a field from one section
  // to the next, changes the result.
  void Abschnitt(uint64_t tag) { Wort(0xABCD000000000000ull | tag); }
  uint64_t Wert() const { return Mische(h_); }

 private:
  void Eins(bool v) { B(v); }
  void Eins(float v) { F(v); }
  void Eins(double v) { D(v); }
  void Eins(int32_t v) { I(v); }
  void Eins(uint32_t v) { Wort(v); }
  void Eins(uint8_t v) { Wort(v); }
  void Eins(const std::string& v) { S(v); }
  template <class T, size_t N>
  void Eins(const std::array<T, N>& a) { A(a); }
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// Cuts a line at its first '#', so that the rest of it counts as a comment; a line that begins
// with '#' becomes empty.
std::string Ohne(const std::string& zeile) {
  const auto p = zeile.find('#');
  return p == std::string::npos ? zeile : zeile.substr(0, p);
}

// Together with the process id this number names the temporary folder of a run, so that runs of
// one process get different folders.
std::atomic<int> g_laufNummer{0};

}  // namespace

std::string TaktName(Takt t) {
  switch (t) {
    case Takt::Stetig: return "stetig";
    case Takt::Zittern: return "zittern";
    case Takt::Stocken: return "stocken";
    case Takt::Wende31: return "wende31";
    case Takt::Wende32: return "wende32";
    case Takt::Fest: return "fest";
  }
  return "?";
}

// Goes through TaktName, so the spelling is kept in one place. A new schedule must be added to
// this list as well, or its name is not recognised when expectations are read.
std::optional<Takt> TaktAusName(const std::string& n) {
  for (Takt t : {Takt::Stetig, Takt::Zittern, Takt::Stocken, Takt::Wende31, Takt::Wende32, Takt::Fest})
    if (TaktName(t) == n) return t;
  return std::nullopt;
}

// The schedules without Fest, which can still be chosen by its name.
const std::vector<Takt>& AufgezeichneteTakte() {
  static const std::vector<Takt> t = {Takt::Stetig, Takt::Zittern, Takt::Stocken, Takt::Wende31, Takt::Wende32};
  return t;
}

// Depends on nothing but the schedule and the frame number, so a run can be repeated exactly. The
// pattern 16, 17, 17 adds up to 50 ms for three frames, that is 60 frames a second. Zittern adds
// -1, 0 or 1 and so stays between 15 and 18 ms; Stocken makes frames 249, 499, 749 and so on last
// 500 ms.
uint32_t Bildzeit(Takt t, int64_t n) {
  const uint32_t grund = kMuster[n % 3];
  switch (t) {
    case Takt::Zittern: return grund + uint32_t(Mische(uint64_t(n)) % 3) - 1;
    case Takt::Stocken: return n % 250 == 249 ? 500 : grund;
    case Takt::Fest: return 17;
    default: return grund;
  }
}

std::string DateiLesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  f << inhalt;
  if (!f) throw std::runtime_error("cannot write " + pfad);
}

namespace {

// Hashes a member of the game window and, when asked, notes its name: the
// guard in Wiedergabe_test checks the names against the window's members.
#define FELD(art, feld)                       \
  do {                                        \
    m.art(s.feld);                            \
    if (namen) namen->push_back(#feld);       \
  } while (0)

uint64_t Abschnitte(const Spielfenster& s, uint32_t teile, std::vector<std::string>* namen = nullptr) {
  Mischer m;
  if (teile & Shell) {
    m.Abschnitt(1);
    FELD(I, Modus);
    FELD(B, SurfacesLaden);
    FELD(B, DisplayBereit);
    FELD(B, ExModeVerloren);
    FELD(A, RingX);
    FELD(A, RingY);
    FELD(Wort, ZufallsZustand);
  }
  if (teile & Laeufer) {
    m.Abschnitt(2);
    FELD(A, LaeuferX);
    FELD(A, LaeuferY);
    FELD(A, LaeuferDX);
    FELD(A, LaeuferDY);
  }
  if (teile & Menue) {
    m.Abschnitt(3);
    FELD(I, MenueSeite);
    FELD(I, KnopfMaus);
    FELD(I, KnopfGedrueckt);
    FELD(I, ReglerY);
    FELD(B, ReglerZiehen);
    FELD(B, EintragOffen);
    FELD(S, EingabeName);
    FELD(I, LetzterKnopfSound);
  }
  if (teile & Highscore) {
    m.Abschnitt(4);
    // The highscore table lies outside the window class, so FELD cannot reach it and its names do
    // not appear in the list of hashed members.
    m.A(HighscoreNamen);
    m.A(HighscorePunkte);
    m.I(HighscoreRang);
  }
  if (teile & Schrift) {
    m.Abschnitt(5);
    FELD(A, SchriftGross);
    FELD(A, SchriftKlein);
    FELD(A, SchriftZiffern);
  }
  if (teile & Runde) {
    m.Abschnitt(6);  // clock in game time, pause, score
    FELD(I, Spielzeit);
    FELD(I, BildZeit);
    FELD(F, Schritt);
    FELD(B, Pause);
    FELD(I, Punkte);
    FELD(I, GameOverZeit);
    m.Abschnitt(7);  // controls
    FELD(B, TasteLinks);
    FELD(B, TasteRechts);
    FELD(B, TasteOben);
    FELD(B, TasteUnten);
    FELD(B, TasteY);
    FELD(B, UntenFrei);
    FELD(B, YFrei);
    FELD(B, ImTruck);
    FELD(I, AstronautRichtung);
    FELD(I, TruckRichtung);
    FELD(B, Schub);
    FELD(D, Treibstoff);
    FELD(A, TankAnzeige);
    m.Abschnitt(8);  // movement and ground
    FELD(F, SpielerX);
    FELD(F, SpielerY);
    FELD(F, SpielerVx);
    FELD(F, SpielerVy);
    FELD(F, TruckX);
    FELD(F, KameraX);
    FELD(A, Boden);
    m.Abschnitt(9);  // plates and the bomb
    FELD(I, Traegt);
    FELD(I, Faellt);
    FELD(I, BombeAufTruck);
    FELD(F, PlatteX);
    FELD(F, PlatteY);
    FELD(F, PlatteVx);
    FELD(F, PlatteVy);
    FELD(F, BombeX);
    FELD(F, BombeY);
    FELD(F, BombeVx);
    FELD(F, BombeVy);
    FELD(I, BombeExplodiert);
    m.Abschnitt(10);  // shots
    FELD(A, SchussAktiv);
    FELD(A, SchussX);
    FELD(A, SchussY);
    FELD(A, SchussDx);
    FELD(A, SchussDy);
    FELD(I, NaechsterSchuss);
    FELD(F, KanonenHub);
    FELD(I, KanonenWinkel);
    m.Abschnitt(11);  // enemies
    FELD(I, FeuerballAnzahl);
    FELD(A, FeuerballX);
    FELD(A, FeuerballY);
    FELD(A, FeuerballTreffer);
    FELD(I, MeteorAnzahl);
    FELD(A, MeteorX);
    FELD(A, MeteorY);
    FELD(A, MeteorWeg);
    FELD(I, ScheibeAnzahl);
    FELD(A, ScheibeX);
    FELD(A, ScheibeY);
    FELD(A, ScheibeDy);
    FELD(A, ScheibeTreffer);
    FELD(I, TraubeAnzahl);
    FELD(A, TraubeX);
    FELD(A, TraubeY);
    FELD(A, TraubeBasisX);
    FELD(A, TraubeBasisY);
    FELD(A, TraubeStart);
    FELD(A, TraubeTreffer);
    FELD(I, LanderAnzahl);
    FELD(A, LanderX);
    FELD(A, LanderY);
    FELD(A, LanderHoehe);
    FELD(A, LanderEinschlag);
    m.Abschnitt(12);  // station, countdown, rocket, plasma
    FELD(I, Level);
    FELD(I, StationX);
    FELD(I, StationZerstoert);
    FELD(I, LevelStart);
    FELD(I, CountdownTakt);
    FELD(A, CountdownAnzeige);
    FELD(F, RaketeX);
    FELD(F, RaketeY);
    FELD(I, RaketeStart);
    FELD(I, RaketeTreffer);
    FELD(I, RaketeLeben);
    FELD(A, PlasmaX);
    FELD(A, PlasmaY);
    FELD(A, PlasmaVx);
    FELD(A, PlasmaVy);
    FELD(A, PlasmaWeg);
    m.Abschnitt(13);  // lives
    FELD(I, TodZeit);
    FELD(I, Leben);
    m.Abschnitt(14);  // star offsets
    FELD(A, SternVersatzX);
    FELD(A, SternVersatzY);
  }
  if (teile & Uhr) {
    // Absolute tick counts differ between two runs that merely start at different clock values. In
    // a section of their own they can be left out when such runs are compared.
    m.Abschnitt(15);
    FELD(I, RundenStart);
    FELD(I, TickJetzt);
    FELD(I, TickVorher);
    FELD(I, FokusVerlorenZeit);
    FELD(I, MenueZeitVorher);
  }
  return m.Wert();
}

#undef FELD

// The hash of the chosen sections: the game's sections and the absolute
// tick counts apart, then combined, so that a frame needs each only once.
uint64_t Verbinde(uint64_t spiel, uint64_t uhr) { return Mische(spiel ^ (uhr * 0x9E3779B97F4A7C15ull + 0x51)); }

}  // namespace

// Splits the sections just as Spielen does for a frame, so with the same teile an unchanged state
// gives the same value here as in bildHashes.
uint64_t ZustandsHash(const Spielfenster& s, uint32_t teile) {
  return Verbinde(Abschnitte(s, teile & ~uint32_t(Uhr)), Abschnitte(s, teile & uint32_t(Uhr)));
}

// Runs the hash over a new window just to collect the names; the value is dropped. The window is
// put on the heap because it takes about 350 KB. All sections must be asked for, since a name is
// noted only when its section is hashed.
std::vector<std::string> GehashteFelder() {
  std::vector<std::string> namen;
  const auto s = std::make_unique<Spielfenster>();
  Abschnitte(*s, Alles, &namen);
  return namen;
}

// Maps the name of a member to the reason it is left out of the hash. The map is built once, on
// the first call, and shared from then on.
const std::map<std::string, std::string>& NichtGehashteFelder() {
  static const std::map<std::string, std::string> felder = [] {
    std::map<std::string, std::string> f;
    const char* fenster = "the window's own state, set by the focus and visibility events of the script; the "
                          "round sees it through FokusVerlorenZeit and RundenStart";
    f["FokusWeg"] = f["Verborgen"] = fenster;
    const char* anzeige = "a display object: what the game shows, not what it decides";
    for (const char* n : {"DirectDraw", "Primaerflaeche", "BackBuffer", "StartBild", "AstronautBild", "BodenBild",
                          "FeuerBild", "AutoBild", "Rad1Bild", "Rad2Bild", "KanoneBild", "Feind1Bild", "ExplosionBild",
                          "BombeBild", "StationBild", "AnzeigeBild", "BergeBild", "GalaxyBild", "MenueBild",
                          "LaeuferBild", "PointerBild", "SchriftBild", "TextZeile"})
      f[n] = anzeige;
    const char* laeufer = "read from the runner picture by InitSurfaces, the same in every run";
    f["LaeuferMaske"] = f["LaeuferFarben"] = laeufer;
    const char* klang = "the sound bank: with and without a sound device the game's state is the same";
    for (const char* n : {"SoundAn", "DirectSound", "SoundPfad", "SoundDatei", "SoundPuffer", "PufferGeladen"})
      f[n] = klang;
    f["HighscoreOrdner"] = "where hiscore.dat lives: a folder of the run, not of the game";
    const char* datei = "whether the file keeps up with the table after a failed save; a replay sees the table "
                        "(HighscoreNamen, HighscorePunkte) and the file's bytes at the end";
    f["HighscoreVoraus"] = f["HighscoreStand"] = f["HighscoreGemeldet"] = datei;
    return f;
  }();
  return felder;
}

// Must be called frame by frame in order, because it compares with the state of the previous call.
// A death time that falls back to 0 while the round runs and the player sits in the truck means he
// has just been put back; his x of the call before is then handed on, since this frame's objects
// may still be placed around it.
std::string Waechter::operator()(const Spielfenster& s) {
  const bool wieder = vorTod_ != 0 && s.TodZeit == 0 && s.ImTruck && s.Modus == -1;
  const double vorX = vorX_;
  vorTod_ = s.TodZeit;
  vorX_ = s.SpielerX;
  return Invarianten(s, wieder ? std::optional<double>(vorX) : std::nullopt);
}

// Returns an empty string when all rules hold, otherwise the broken ones with their values. The
// second argument is given just in the frame that puts the astronaut back into the truck and
// widens the limits for that frame.
std::string Invarianten(const Spielfenster& s, std::optional<double> wiedergeborenBei) {
  const bool wiedergeboren = wiedergeborenBei.has_value();
  std::ostringstream f;
  // Collects instead of stopping at the first broken rule, so one report shows everything wrong in
  // a frame, for example "Leben = 6; Traegt = 3; ".
  auto pruefe = [&](bool gut, const char* was, double wert) {
    if (!gut) f << was << " = " << wert << "; ";
  };
  auto endlich = [](double v) { return std::isfinite(v); };
  pruefe(s.Modus == 1 || s.Modus == 2 || s.Modus == -1, "Modus", s.Modus);
  pruefe(s.MenueSeite >= 0 && s.MenueSeite <= 4, "MenueSeite", s.MenueSeite);
  pruefe(s.KnopfMaus >= 0 && s.KnopfMaus <= 4, "KnopfMaus", s.KnopfMaus);
  pruefe(s.KnopfGedrueckt >= 0 && s.KnopfGedrueckt <= 4, "KnopfGedrueckt", s.KnopfGedrueckt);
  pruefe(s.ReglerY >= 171 && s.ReglerY <= 301, "ReglerY", s.ReglerY);
  pruefe(s.EingabeName.size() <= 8, "EingabeName length", double(s.EingabeName.size()));
  pruefe(HighscoreRang >= 0 && HighscoreRang <= 11, "HighscoreRang", HighscoreRang);
  // The runner tables are used from index 1 in the first dimension and from 0 in the second; the
  // positions must lie on the 640 by 480 screen.
  for (int32_t j = 1; j <= 50; ++j)
    for (int32_t t = 0; t <= 63; ++t) {
      pruefe(s.LaeuferX[size_t(j)][size_t(t)] >= 0 && s.LaeuferX[size_t(j)][size_t(t)] < 640, "LaeuferX",
             s.LaeuferX[size_t(j)][size_t(t)]);
      pruefe(s.LaeuferY[size_t(j)][size_t(t)] >= 0 && s.LaeuferY[size_t(j)][size_t(t)] < 480, "LaeuferY",
             s.LaeuferY[size_t(j)][size_t(t)]);
    }
  if (s.CountdownTakt == 0) return f.str();  // no round has run yet
  // The round's fields; after a round they keep what it left.
  // Between 12800 and 25600 after the wrap step; the truck's blocking comes
  // after it and sets the truck back by this frame's motion (at most
  // 0.65 px/ms for 50 ms), which the next frame's wrap takes up.
  const double rand = s.ImTruck ? 33 : 0;
  // Back in the truck the astronaut has exactly its x. The truck may be half a ring (6400) away
  // from him, so his x can lie between 6400 and 32000 until the next wrap. Otherwise the margin of
  // 33 is the 0.65 px/ms times 50 ms, 32.5, rounded up, and it applies to the truck alone.
  if (wiedergeboren)
    pruefe(s.SpielerX == s.TruckX && s.SpielerX >= 12800 - 6400 && s.SpielerX <= 25600 + 6400, "SpielerX", s.SpielerX);
  else
    pruefe(s.SpielerX >= 12800 - rand && s.SpielerX <= 25600 + rand, "SpielerX", s.SpielerX);
  pruefe(s.SpielerY >= 30 && s.SpielerY <= 430, "SpielerY", s.SpielerY);
  const double x = s.SpielerX;
  // Measured on the plain axis, not around the ring: two places on either side of the seam count
  // as far apart until they are re-based. An infinite or undefined value fails.
  auto nah = [&](double v, double weit) { return endlich(v) && std::fabs(v - x) <= weit; };
  // An enemy a new level adds starts from its cleared record (x 0, moved by
  // whole rings when the player wraps meanwhile) and is placed in its first
  // frame, a meteor 1000 ms later.
  auto feind = [&](double v) {
    return nah(v, 14000) || std::fabs(v) < 100 || std::fabs(std::fabs(v) - 12800) < 100;
  };
  pruefe(nah(s.TruckX, 6400), "TruckX - SpielerX", s.TruckX - x);
  // A new bomb is put beside the truck, and a new level's station (with its
  // rocket) on the ring, after this frame's re-basing: the next one brings
  // them within half a ring again. In a frame that puts the astronaut back
  // into the truck they were re-based around where he was: his x of the
  // frame before, moved by at most this frame's fall (40 px) and perhaps
  // by this frame's wrap.
  auto gebasisiert = [&](double v, double weit) {
    if (nah(v, weit)) return true;
    if (!wiedergeborenBei) return false;
    // If he was at 25590 and this frame wrapped him by one ring, the objects lie around 12790,
    // which the step with -12800 finds. The extra 40 px allow for the fall named above.
    for (double ring : {-12800.0, 0.0, 12800.0})
      if (endlich(v) && std::fabs(v - (*wiedergeborenBei + ring)) <= weit + 40) return true;
    return false;
  };
  pruefe(gebasisiert(s.BombeX, 6400 + 200), "BombeX - SpielerX", s.BombeX - x);
  pruefe(gebasisiert(s.StationX, 6400) || (s.StationX >= 12800 && s.StationX <= 25600), "StationX - SpielerX",
         s.StationX - x);
  pruefe(gebasisiert(s.RaketeX, 6400 + 300) || (s.RaketeX >= 12780 && s.RaketeX <= 25620), "RaketeX - SpielerX",
         s.RaketeX - x);
  pruefe(nah(s.KameraX + 320, 6500), "KameraX + 320 - SpielerX", s.KameraX + 320 - x);
  pruefe(s.RaketeY >= 240 && s.RaketeY <= 440, "RaketeY", s.RaketeY);
  // A bomb let go low (40 px below the astronaut, 25 when he dies) starts
  // below the ground line and explodes in the next fall step.
  pruefe(s.BombeY <= (s.Faellt == 2 ? 470 : 435) && endlich(s.BombeY), "BombeY", s.BombeY);
  pruefe(s.Treibstoff >= 0 && s.Treibstoff <= 1000, "Treibstoff", s.Treibstoff);
  pruefe(s.Leben >= 0 && s.Leben <= 5, "Leben", s.Leben);
  pruefe(s.Punkte >= 0, "Punkte", s.Punkte);
  pruefe(s.Level >= 0, "Level", s.Level);
  pruefe(s.Spielzeit >= 0, "Spielzeit", s.Spielzeit);
  pruefe(s.BildZeit >= 0 && s.BildZeit <= 50, "BildZeit", s.BildZeit);
  pruefe(s.KanonenHub >= 0 && s.KanonenHub <= 50, "KanonenHub", s.KanonenHub);
  pruefe(s.KanonenWinkel >= 0 && s.KanonenWinkel <= 10, "KanonenWinkel", s.KanonenWinkel);
  pruefe(s.Traegt >= 0 && s.Traegt <= 2, "Traegt", s.Traegt);
  pruefe(s.Faellt >= 0 && s.Faellt <= 2, "Faellt", s.Faellt);
  pruefe(s.BombeAufTruck == 0 || s.BombeAufTruck == 3, "BombeAufTruck", s.BombeAufTruck);
  pruefe(s.TruckRichtung == 1 || s.TruckRichtung == -1, "TruckRichtung", s.TruckRichtung);
  pruefe(s.AstronautRichtung == 1 || s.AstronautRichtung == -1, "AstronautRichtung", s.AstronautRichtung);
  pruefe(s.RaketeLeben >= 0 && s.RaketeLeben <= 10, "RaketeLeben", s.RaketeLeben);
  pruefe(s.CountdownTakt >= 1000 && s.CountdownTakt <= 3000, "CountdownTakt", s.CountdownTakt);
  // Reports the index of the cell rather than its content, so that the message says where to look.
  // The two cells beyond 1 to 512 are checked too.
  for (size_t i = 0; i <= 513; ++i)
    pruefe(s.Boden[i] >= -1 && s.Boden[i] <= 1, "Boden cell", double(i));
  pruefe(s.FeuerballAnzahl >= 0 && s.FeuerballAnzahl <= 20, "FeuerballAnzahl", s.FeuerballAnzahl);
  pruefe(s.MeteorAnzahl >= 0 && s.MeteorAnzahl <= 20, "MeteorAnzahl", s.MeteorAnzahl);
  pruefe(s.ScheibeAnzahl >= 0 && s.ScheibeAnzahl <= 20, "ScheibeAnzahl", s.ScheibeAnzahl);
  pruefe(s.TraubeAnzahl >= 0 && s.TraubeAnzahl <= 20, "TraubeAnzahl", s.TraubeAnzahl);
  pruefe(s.LanderAnzahl >= 0 && s.LanderAnzahl <= 1, "LanderAnzahl", s.LanderAnzahl);
  // Enemies move with the player when he wraps.
  for (int32_t i = 1; i <= s.FeuerballAnzahl && i <= 20; ++i) {
    pruefe(feind(s.FeuerballX[size_t(i)]), "FeuerballX - SpielerX", s.FeuerballX[size_t(i)] - x);
    pruefe(s.FeuerballY[size_t(i)] >= 0 && s.FeuerballY[size_t(i)] <= 420, "FeuerballY", s.FeuerballY[size_t(i)]);
  }
  // The second bound keeps the loop within the slots up to 20 when the count itself is wrong,
  // which has already been reported above.
  for (int32_t i = 1; i <= s.MeteorAnzahl && i <= 20; ++i) {
    pruefe(feind(s.MeteorX[size_t(i)]), "MeteorX - SpielerX", s.MeteorX[size_t(i)] - x);
    pruefe(s.MeteorY[size_t(i)] >= 0 && s.MeteorY[size_t(i)] < 445, "MeteorY", s.MeteorY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.ScheibeAnzahl && i <= 20; ++i) {
    pruefe(feind(s.ScheibeX[size_t(i)]), "ScheibeX - SpielerX", s.ScheibeX[size_t(i)] - x);
    pruefe(s.ScheibeY[size_t(i)] >= 0 && s.ScheibeY[size_t(i)] <= 440, "ScheibeY", s.ScheibeY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.TraubeAnzahl && i <= 20; ++i) {
    pruefe(endlich(s.TraubeX[size_t(i)]), "TraubeX", s.TraubeX[size_t(i)]);
    pruefe(s.TraubeY[size_t(i)] >= 0 && s.TraubeY[size_t(i)] <= 440, "TraubeY", s.TraubeY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.LanderAnzahl && i <= 2; ++i) {
    pruefe(feind(s.LanderX[size_t(i)]), "LanderX - SpielerX", s.LanderX[size_t(i)] - x);
    pruefe(s.LanderY[size_t(i)] <= 442 && s.LanderHoehe[size_t(i)] <= 620, "LanderY", s.LanderY[size_t(i)]);
  }
  for (size_t i = 1; i <= 10; ++i) {
    pruefe(endlich(s.PlasmaX[i]) && endlich(s.PlasmaY[i]), "Plasma position", double(i));
    // A slot that is not active may hold any old position, so the limits apply to active shots
    // alone.
    if (s.SchussAktiv[i]) {
      pruefe(nah(s.SchussX[i], 6400 + 50), "SchussX - SpielerX", s.SchussX[i] - x);
      pruefe(s.SchussY[i] >= -100 && s.SchussY[i] <= 580, "SchussY", s.SchussY[i]);
    }
  }
  return f.str();
}

// Sends input on behalf of a callback and, when recording, notes it with the current run time. A
// replay delivers an event at the first event point whose time has reached it. If the clock had
// stood still since the point before, the replay would deliver it one point too early, hence the
// check of neueZeit.
void Treiber::Sende(const win::Ereignis& e) {
  if (aufnahme) {
    if (!neueZeit) throw std::logic_error("recorded input must be sent when the clock has advanced");
    aufnahme->eingaben.push_back(Eingabe{jetzt, e});
  }
  // The cursor is moved along with the mouse event, so that code asking for its position finds the
  // one the event carries.
  if (e.art == win::Ereignis::Art::MouseMove || e.art == win::Ereignis::Art::MouseDown ||
      e.art == win::Ereignis::Art::MouseUp)
    win::SetzeCursor(int32_t(e.x), int32_t(e.y));
  win::SchiebeEreignis(e);
  letztes = e;
  hatLetztes = true;
}

namespace {

win::Ereignis Schliessen() {
  win::Ereignis e;
  e.art = win::Ereignis::Art::Close;
  return e;
}

// Thrown from the event point when the run is over its time limit; not a
// std::exception, so no handler of the game catches it.
struct Zeitgrenze {};

// Follows the run frame by frame and notes the paths it goes through.
class Beobachter {
 public:
  explicit Beobachter(Ergebnis& e) : erg_(e) {}

  // Called at every event point, with or without a new frame. It looks for changes against the
  // point before, so the three lines that store the old values must stay last.
  void Ereignispunkt(const Spielfenster& s, bool exklusiv) {
    if (s.Modus == -1 && vorModus_ != -1) {
      ++erg_.runden;
      fahrt_ = 0;
      rundeSpielzeit_ = 0;
      vorBoden_ = s.Boden;
      vorStation_ = 0;
      vorGameOver_ = 0;
    }
    // The round has just ended, and its play time is added here. A round still running when the
    // program ends is added in Ende instead.
    if (vorModus_ == -1 && s.Modus != -1) {
      erg_.rundenzeit += rundeSpielzeit_;
      if (s.MenueSeite == 2 && !s.EintragOffen) erg_.merkmale.insert("abgebrochen");
    }
    if (s.Modus == -1) {
      if (s.Pause) erg_.merkmale.insert("pause");
      if (!exklusiv) erg_.merkmale.insert("fokus");
    }
    // The entry was open at the previous point and is closed now on page 3: the name has been
    // entered. The rank is the one noted while the entry was still open, and 1 to 10 are the
    // places of the table.
    if (s.Modus == 2 && vorEintragOffen_ && !s.EintragOffen && s.MenueSeite == 3 && vorRang_ >= 1 &&
        vorRang_ <= 10) {
      erg_.merkmale.insert("name");
      // The byte is read as unsigned, because as a signed char it would be negative and never
      // reach 0xC0.
      for (unsigned char c : HighscoreNamen[size_t(vorRang_)])
        if (c >= 0xC0) erg_.merkmale.insert("umlaut");
    }
    // 171 is one end of the slider's range and 0 lies outside it, so neither counts as a moved
    // slider.
    if (s.ReglerY != 171 && s.ReglerY != 0) erg_.merkmale.insert("regler");
    if (s.Modus == 2 && vorModus_ == -1 && s.MenueSeite == 3 && s.EintragOffen)
      erg_.merkmale.insert("rang" + std::to_string(HighscoreRang));
    vorModus_ = s.Modus;
    vorEintragOffen_ = s.EintragOffen;
    vorRang_ = HighscoreRang;
  }

  // Called after a flip, and compares with the last frame seen during a round. The stored values
  // are replaced at the end, so new comparisons belong above them.
  void Bild(const Spielfenster& s) {
    if (s.Modus == 2 && s.MenueSeite >= 2 && s.MenueSeite <= 4)
      erg_.merkmale.insert("seite" + std::to_string(s.MenueSeite));
    if (s.Modus != -1) return;
    rundeSpielzeit_ = std::max<int64_t>(rundeSpielzeit_, s.Spielzeit);
    erg_.hoechstesLevel = std::max(erg_.hoechstesLevel, s.Level);
    if (s.Level >= 10) erg_.merkmale.insert("level10");
    // The station has fallen in this frame, and the first cause that fits is noted. The bomb needs
    // an explosion at exactly this play time and a gain of at least 500 points since the last
    // frame, say from 1200 to 1700; then comes a rocket without lives, then a started rocket and a
    // death in the same frame. If none fits, nothing is noted.
    if (vorStation_ == 0 && s.StationZerstoert != 0) {
      const bool gestartet = !s.CountdownAnzeige[24];
      if (s.BombeExplodiert == s.Spielzeit && s.Punkte - vorPunkte_ >= 500) erg_.merkmale.insert("bombe");
      else if (s.RaketeLeben <= 0) erg_.merkmale.insert("abgeschossen");
      else if (gestartet && s.TodZeit == s.Spielzeit) erg_.merkmale.insert("gerammt");
    }
    if (vorGameOver_ == 0 && s.GameOverZeit != 0) {
      // The rocket counts as the cause when it has started, is less than 100 px from the truck and
      // the station still stood in the frame before; otherwise the game over is put down to lost
      // lives.
      const bool rakete =
          !s.CountdownAnzeige[24] && std::abs(double(s.RaketeX) - double(s.TruckX)) < 100 && vorStation_ == 0;
      erg_.merkmale.insert(rakete ? "gameover_rakete" : "gameover_leben");
    }
    // A cell that goes from -1 to 1 between two frames is a hole that has been covered with a
    // plate.
    for (size_t i = 1; i <= 512; ++i)
      if (vorBoden_[i] == -1 && s.Boden[i] == 1) erg_.merkmale.insert("platte");
    // Both frames must be in the truck, so that getting in does not count as driving. A step
    // longer than half a ring is a wrap: from 25590 to 12800 gives -12790, and adding 12800 leaves
    // the true 10 px. The sum is signed, so driving back takes distance away, and the mark needs a
    // whole ring of net distance.
    if (s.ImTruck && vorImTruck_) {
      double d = double(s.SpielerX) - double(vorX_);
      if (d > 6400) d -= 12800;
      if (d < -6400) d += 12800;
      fahrt_ += d;
      if (std::abs(fahrt_) >= 12800) erg_.merkmale.insert("ring");
    }
    vorX_ = s.SpielerX;
    vorImTruck_ = s.ImTruck;
    vorBoden_ = s.Boden;
    vorStation_ = s.StationZerstoert;
    vorGameOver_ = s.GameOverZeit;
    vorPunkte_ = s.Punkte;
  }

  // Called once after the run. Play time may have moved on since the last flip, so the larger
  // value counts. How the program was left is noted only for a run with status 0 that had some
  // input.
  void Ende(const Spielfenster& s, const win::Ereignis* letztes) {
    if (s.Modus == -1) erg_.rundenzeit += std::max<int64_t>(rundeSpielzeit_, s.Spielzeit);
    if (erg_.status != 0 || !letztes) return;
    if (letztes->art == win::Ereignis::Art::KeyPress && letztes->code == win::Taste::Escape) {
      erg_.merkmale.insert(s.Modus == 1 ? "escape_start" : s.Modus == 2 ? "escape_menue" : "escape_runde");
    } else if (letztes->art == win::Ereignis::Art::MouseUp && s.MenueSeite == 4) {
      erg_.merkmale.insert("quit");
    }
  }

 private:
  Ergebnis& erg_;
  int32_t vorModus_ = 0;
  bool vorEintragOffen_ = false;
  int32_t vorRang_ = 0;
  int32_t vorStation_ = 0, vorGameOver_ = 0, vorPunkte_ = 0;
  std::array<int32_t, 514> vorBoden_{};
  float vorX_ = 0;
  bool vorImTruck_ = false;
  double fahrt_ = 0;
  int64_t rundeSpielzeit_ = 0;
};

// Counts the flips since the last call, through the display's flip hook.
class FlipZaehler {
 public:
  FlipZaehler() {
    // The hook holds a pointer to this object, which is why it must not be copied and why the
    // destructor takes the hook away.
    dd::SetzeFlipHaken([this] { ++n_; });
  }
  FlipZaehler(const FlipZaehler&) = delete;
  FlipZaehler& operator=(const FlipZaehler&) = delete;
  ~FlipZaehler() { dd::SetzeFlipHaken(nullptr); }
  // Reads and clears the count, so that a flip is charged to one event point and not to the next
  // as well.
  int Abholen() {
    const int n = n_;
    n_ = 0;
    return n;
  }

 private:
  int n_ = 0;
};

}  // namespace

// Runs the whole program in this thread. Form_Load and Leerlauf call the event hook below at their
// event points, and there the clock advances, the state is hashed and the input delivered. The run
// usually ends with an exception, which is turned into a status; the result is gathered afterwards
// from the window, which is still alive.
Ergebnis Spielen(const Skript& skript, const Optionen& opt, Skript* aufnahme, std::vector<uint64_t>* bildHashes) {
  Ergebnis erg;
  // The folder of hiscore.dat.
  fs::path ordner = opt.ordner;
  bool eigenerOrdner = false;
  // Without a given folder the run makes a temporary one and removes it at the end; a folder given
  // by the caller is left in place with its file.
  if (ordner.empty()) {
    ordner = fs::temp_directory_path() /
             ("quorvane_wg_" + std::to_string(::getpid()) + "_" + std::to_string(g_laufNummer++));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    eigenerOrdner = true;
  }
  const fs::path datei = ordner / "hiscore.dat";
  // The table from the options goes before the one in the script. If it is given but empty, an
  // empty file is written; an empty one in the script means that no file is written.
  if (opt.hiscore || !skript.hiscore.empty()) {
    const std::vector<uint8_t>& b = opt.hiscore ? *opt.hiscore : skript.hiscore;
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // The recording takes over seed, turn and starting table, because its input times are worth
  // something only from the same beginning.
  if (aufnahme) {
    aufnahme->saat = skript.saat;
    aufnahme->wende = skript.wende;
    aufnahme->ziele = skript.ziele;
    aufnahme->hiscore = skript.hiscore;
    aufnahme->eingaben.clear();
  }

  // A fresh process: the module-level highscore table starts empty.
  for (auto& n : HighscoreNamen) n.clear();
  HighscorePunkte.fill(0);
  HighscoreRang = 0;

  auto spiel = std::make_unique<Spielfenster>();
  Spielfenster& s = *spiel;
  s.HighscoreOrdner = ordner.string();
  Treiber tr(s, opt);
  tr.aufnahme = aufnahme;
  tr.merkmale = &erg.merkmale;
  Beobachter beob(erg);
  win::TestZuruecksetzen();
  {
    FlipZaehler flips;
    bool gestartet = false;
    const uint32_t start = Startzeit(opt.takt, skript);
    uint32_t uhr = start;
    win::Uhrtakt takt;
    const bool aufgezeichnet = !skript.uhr.empty();
    size_t schritt = 0;
    size_t naechste = 0;
    uint64_t lauf = 0x5157524F56414E45ull, spielLauf = lauf;
    win::SetzeCursor(320, 240);
    // Up to the first event point the program reads the seed as its time, so what it derives from
    // the clock while starting depends on the script and not on the schedule.
    win::SetzeUhr([&] { return gestartet ? uhr : skript.saat; });
    // The order matters: first the clock, then the hash and the observer, then the input. A
    // frame's hash thus shows the state before the input of this point, and that input is given
    // out by the new time.
    win::SetzeEreignisHaken([&] {
      const uint32_t vorher = uhr;
      if (!gestartet) {
        gestartet = true;
        // Keeps the file name of a sound and replaces its folder; empty entries stay empty.
        if (!opt.klangOrdner.empty()) {
          for (auto& d : s.SoundDatei)
            if (!d.empty()) d = (fs::path(opt.klangOrdner) / fs::path(d).filename()).string();
        }
      }
      const int n = flips.Abholen();
      const bool exklusiv = win::Fenster::Instanz().Exklusiv();
      const bool laeuft = takt.Laeuft(n, exklusiv);
      // A recorded clock uses up one step for an event point that counts as running, whatever the
      // number of flips; flips then merely count frames. When the steps are used up, a close event
      // asks the program to end.
      if (aufgezeichnet) {
        tr.bild += n;
        if (laeuft && schritt < skript.uhr.size()) uhr += skript.uhr[schritt++];
        else if (laeuft) win::SchiebeEreignis(Schliessen());  // the recording is over
      } else {
        // Otherwise each flip costs the time of its frame, and tr.bild is both the index into the
        // schedule and the count. A running point without a flip still takes 1 or 10 ms, because a
        // loop waiting for time to pass would never end on a clock that stands still.
        for (int i = 0; i < n; ++i) uhr += Bildzeit(opt.takt, tr.bild++);
        if (laeuft && n == 0) uhr += exklusiv ? 1 : 10;
      }
      // Extra time asked for by a callback is used once, at the next event point.
      uhr += tr.zusatz;
      tr.zusatz = 0;
      tr.tick = uhr;
      // Unsigned subtraction stays right across the wrap: started at 4294966296 and now at 500,
      // the run is 1500 ms old.
      tr.jetzt = uhr - start;
      tr.neueZeit = uhr != vorher;
      if (tr.jetzt > opt.grenze) throw Zeitgrenze{};
      if (n > 0) {
        // The game part is computed once and used twice. lauf also covers the absolute ticks if
        // they are asked for, while spielLauf puts the constant of an empty selection in their
        // place and so does not depend on the value the clock started from by way of those fields.
        const uint64_t spielTeil = Abschnitte(s, opt.hashTeile & ~uint32_t(Uhr));
        const uint64_t h = Verbinde(spielTeil, Abschnitte(s, opt.hashTeile & uint32_t(Uhr)));
        // Each step takes in the one before, so a single differing frame changes the final value
        // even if later frames agree again.
        lauf = Mische(lauf ^ h);
        spielLauf = Mische(spielLauf ^ Verbinde(spielTeil, Abschnitte(s, 0)));
        if (bildHashes) bildHashes->push_back(h);
        beob.Bild(s);
      }
      beob.Ereignispunkt(s, exklusiv);
      // Delivers everything that is due, in the order of the script. The input must be sorted by
      // time: an early event behind a later one would wait for it. When recording, script input
      // keeps its own time instead of being stamped with the current one as in Sende.
      while (naechste < skript.eingaben.size() && skript.eingaben[naechste].t <= tr.jetzt) {
        const Eingabe& e = skript.eingaben[naechste++];
        if (aufnahme) aufnahme->eingaben.push_back(e);
        if (e.e.art == win::Ereignis::Art::MouseMove || e.e.art == win::Ereignis::Art::MouseDown ||
            e.e.art == win::Ereignis::Art::MouseUp)
          win::SetzeCursor(int32_t(e.e.x), int32_t(e.e.y));
        win::SchiebeEreignis(e.e);
        tr.letztes = e.e;
        tr.hatLetztes = true;
      }
      // Both callbacks come after the script's input, so events they send queue up behind it; the
      // first is called after a flip, the second at every event point.
      if (n > 0 && opt.nachBild) opt.nachBild(tr);
      if (opt.beiDoEvents) opt.beiDoEvents(tr);
      erg.laufHash = lauf;
      erg.spielHash = spielLauf;
    });
    try {
      s.Form_Load();
      s.Leerlauf();
    } catch (const ProgrammEnde& e) {
      // The ordinary way out: the program ends itself by throwing, and its exit status becomes
      // that of the run. The negative values below are set by the driver.
      erg.status = e.status;
    } catch (const Zeitgrenze&) {
      erg.status = -4;
      erg.fehler = "time limit";
    } catch (const Fehlschlag& f) {
      erg.status = -2;
      erg.fehler = std::string("Fehlschlag escaped: ") + f.what();
    } catch (const std::exception& f) {
      erg.status = -2;
      erg.fehler = std::string("exception escaped: ") + f.what();
    }
    erg.bilder = tr.bild;
    erg.dauer = uhr - start;
    // The hook refers to local variables of this block and must not outlive them.
    win::SetzeEreignisHaken(nullptr);
  }
  beob.Ende(s, tr.hatLetztes ? &tr.letztes : nullptr);
  erg.endHash = ZustandsHash(s, opt.hashTeile);
  erg.punkte = s.Punkte;
  erg.level = s.Level;
  erg.leben = s.Leben;
  erg.modus = s.Modus;
  erg.menueSeite = s.MenueSeite;
  if (std::error_code ec; fs::is_regular_file(datei, ec)) {  // a FIFO there would never end
    std::ifstream f(datei, std::ios::binary);
    if (f) erg.hiscore.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // The window is destroyed before its folder is removed.
  spiel.reset();
  win::TestZuruecksetzen();
  if (eigenerOrdner) {
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // cost the result of the run.
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  return erg;
}

// Sixteen digits with leading zeros, plus the terminating zero, fill the 17 characters.
std::string Hex64(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

// The counterpart of ErwartungenLesen: a field name changed or added here must be changed there
// too, since unknown names are refused. An empty highscore file is written as "-".
std::string ErwartungZeile(Takt t, const Ergebnis& e) {
  std::ostringstream o;
  o << TaktName(t) << " lauf=" << Hex64(e.laufHash) << " spiel=" << Hex64(e.spielHash) << " ende=" << Hex64(e.endHash)
    << " bilder=" << e.bilder << " status=" << e.status << " punkte=" << e.punkte << " level=" << e.level
    << " hiscore=" << (e.hiscore.empty() ? "-" : Hex(e.hiscore));
  return o.str();
}

// Reads one expectation from each line that is not empty after its comment is cut off. The
// schedule comes first, the fields may follow in any order, and a missing one keeps its default.
// Unknown schedules and fields throw, so a typing error cannot pass as an expectation that checks
// less.
std::vector<Erwartung> ErwartungenLesen(const std::string& text) {
  std::vector<Erwartung> v;
  std::istringstream ein(text);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    std::istringstream z(Ohne(zeile));
    std::string name;
    if (!(z >> name)) continue;
    const auto t = TaktAusName(name);
    if (!t) throw std::runtime_error("unknown schedule " + name);
    Erwartung e;
    e.takt = *t;
    std::string feld;
    while (z >> feld) {
      const auto p = feld.find('=');
      if (p == std::string::npos) throw std::runtime_error("bad field " + feld);
      const std::string k = feld.substr(0, p), w = feld.substr(p + 1);
      if (k == "lauf") e.laufHash = std::stoull(w, nullptr, 16);
      else if (k == "spiel") e.spielHash = std::stoull(w, nullptr, 16);
      else if (k == "ende") e.endHash = std::stoull(w, nullptr, 16);
      else if (k == "bilder") e.bilder = std::stoll(w);
      else if (k == "status") e.status = std::stoi(w);
      else if (k == "punkte") e.punkte = std::stoi(w);
      else if (k == "level") e.level = std::stoi(w);
      else if (k == "hiscore") {
        if (w != "-") {
          // Two digits make a byte, so "0aff" becomes 0x0a and 0xff. With an odd length the last
          // digit alone would be taken for a whole byte.
          if (w.size() % 2) throw std::runtime_error("odd hex");
          for (size_t i = 0; i < w.size(); i += 2) e.hiscore.push_back(uint8_t(std::stoi(w.substr(i, 2), nullptr, 16)));
        }
      } else {
        throw std::runtime_error("unknown field " + k);
      }
    }
    v.push_back(e);
  }
  return v;
}

}  // namespace wg
