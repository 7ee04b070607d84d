// The replay driver: parses scripts, runs the whole program on the fake clock
// with the script's input, hashes the state after every frame and watches
// which paths of the game the run goes through.
#include "Wiedergabe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "app/Ablauf.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "game/Welt.h"
#include "render/Sterne.h"
#include "sound/Soundbank.h"
#include "ui/Highscore.h"
#include "ui/Laeufer.h"
#include "ui/Menue.h"
#include "ui/Schrift.h"
#include "platform/DirectDraw.h"
#include "platform/Pruefstand.h"
#include "platform/Zeichensatz.h"
#include "platform/Ereignisse.h"
#include "platform/Fenster.h"

// A member added to a part of the game window must be hashed in Abschnitte
// below, in the section of its part, or be listed in NichtGehashteFelder
// with the reason (Wiedergabe_test reads the parts' declarations).

namespace wg {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- schedules

constexpr uint32_t kMuster[3] = {16, 17, 17};

// Each of the steps can be undone (adding a constant, xoring with a shifted copy, multiplying by
// an odd number), so two different inputs never give the same result. The addition comes first so
// that 0 does not stay 0. It scatters the jitter of Bildzeit, closes a Mischer and chains the
// frames' hashes; changing a constant changes all of these, and with them the expected values kept
// in files.
uint64_t Mische(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The two Wende schedules start s.wende ms before the tick count passes 2^31 or wraps to 0, so
// that the crossing falls inside the run. With wende 1000, Wende32 starts at 4294966296 and the
// clock reads 0 after 1000 ms. A script with its own clock steps ignores the schedule here, and
// abSaat asks for the same start while such steps are being taken down.
uint32_t Startzeit(Takt t, const Skript& s, bool abSaat) {
  if (!s.uhr.empty() || abSaat) return s.saat;  // a recording's clock goes on from its seed
  switch (t) {
    case Takt::Wende31: return 0x80000000u - s.wende;
    case Takt::Wende32: return 0u - s.wende;
    default: return 5000;
  }
}

// ---------------------------------------------------------------- hashing

class Mischer {
 public:
  // The multiplication carries a difference only towards the higher bits; the shift brings it back
  // down, so that the next word meets it in the low bits too. The result depends on the order of
  // the words, which is why exchanging two fields changes the hash even when their values stay the
  // same.
  void Wort(uint64_t w) {
    h_ = (h_ ^ w) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
  }
  // Sign-extended: an int32_t of -1 goes in as 64 set bits, whereas a uint32_t handed to Wort is
  // filled with zeros. Changing a field between the two types therefore alters the hash of
  // negative values.
  void I(int64_t v) { Wort(static_cast<uint64_t>(v)); }
  void B(bool v) { Wort(v ? 1 : 0); }
  // The bit pattern counts, not the value: 0.0 and -0.0 differ, and a deviation in the last bit of
  // a position shows at once instead of growing unseen over many frames.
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
  // The length goes first, so that "ab" followed by "c" is not the same stream as "a" followed by
  // "bc". The bytes are read as unsigned, since plain char may be signed on one platform and not
  // on another, and letters above 127 would then hash differently.
  void S(const std::string& s) {
    Wort(s.size());
    for (unsigned char c : s) Wort(c);
  }
  template <class T, size_t N>
  void A(const std::array<T, N>& a) {
    // The number of elements goes in ahead of them, so resizing an array changes the hash even if
    // the new elements are zero. Strings and nested arrays take the way through Eins, because the
    // bytes of a std::string object hold addresses that differ from run to run.
    Wort(N);
    if constexpr (std::is_arithmetic_v<T>) {
      // Values of one type side by side: hashed eight bytes at a time.
      Block(a.data(), sizeof(T) * N);
    } else {
      for (const T& v : a) Eins(v);
    }
  }
  // Words are taken in the machine's byte order. What is left after the last full word, 0 to 7
  // bytes, is filled with zeros and marked with its length in the top byte: 27 one-byte lamps give
  // three words and then a last one of 3 bytes with 3 << 56. A length that divides by 8 still adds
  // this last word, as zero.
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
  void Abschnitt(uint64_t tag) { Wort(0xABCD000000000000ull | tag); }
  // Reading the value does not end the hash; further words may follow. The closing mix matters
  // because TeilHashesVon keeps just the low 32 bits, which the words taken in last would
  // otherwise have reached poorly.
  uint64_t Wert() const { return Mische(h_); }

 private:
  void Eins(bool v) { B(v); }
  void Eins(float v) { F(v); }
  void Eins(double v) { D(v); }
  void Eins(int32_t v) { I(v); }
  void Eins(uint32_t v) { Wort(v); }
  void Eins(uint8_t v) { Wort(v); }
  void Eins(const std::string& v) { S(v); }
  // An array of arrays comes back to A row by row, so each row brings its own length and is then
  // hashed as one block if its elements are numbers.
  template <class T, size_t N>
  void Eins(const std::array<T, N>& a) { A(a); }
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// Cuts a line at its first '#'. There is no quoting, so a '#' cannot be part of a value; a line
// that is all comment becomes empty and ErwartungenLesen skips it.
std::string Ohne(const std::string& zeile) {
  const auto p = zeile.find('#');
  return p == std::string::npos ? zeile : zeile.substr(0, p);
}

}  // namespace

// These names are written into the expectation lines and read back by TaktAusName, so renaming one
// makes the lines already stored unreadable.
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

// Goes through TaktName instead of a second table, so the two directions cannot disagree. A new
// schedule must be added to this list as well, or its own output is refused as unknown when read.
std::optional<Takt> TaktAusName(const std::string& n) {
  for (Takt t : {Takt::Stetig, Takt::Zittern, Takt::Stocken, Takt::Wende31, Takt::Wende32, Takt::Fest})
    if (TaktName(t) == n) return t;
  return std::nullopt;
}

// Fest is left out: it can be named and played, but is not in this list.
const std::vector<Takt>& AufgezeichneteTakte() {
  static const std::vector<Takt> t = {Takt::Stetig, Takt::Zittern, Takt::Stocken, Takt::Wende31, Takt::Wende32};
  return t;
}

// The base pattern 16, 17, 17 makes 50 ms in three frames, 60 frames a second without fractions.
// Zittern adds -1, 0 or 1 to it, so a frame takes 15 to 18 ms; Stocken lets frames 249, 499 and so
// on take 500 ms. The time depends on the frame number alone, never on earlier calls, so frame n
// takes equally long in each run. n must not be negative, as it picks from the pattern.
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
  // For an empty file this insertion sets o's fail bit, as nothing was copied; the bit is not
  // looked at and the result is the empty string.
  o << f.rdbuf();
  return o.str();
}

void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  f << inhalt;
  // Checked after the writing, which covers a failed open too: output to a stream that is not open
  // leaves it in the failed state.
  if (!f) throw std::runtime_error("cannot write " + pfad);
}

namespace {

using Namen = std::vector<std::string>;

// Hashes a member of the part t and, when asked, notes its name (part.member):
// the guard in Wiedergabe_test checks the names against the parts' members.
#define FELD(art, feld)                                         \
  do {                                                          \
    m.art(t.feld);                                              \
    if (namen) namen->push_back(std::string(teil) + "." #feld); \
  } while (0)

// Each part's fields, in the order the hash has always taken them. The
// fields holding absolute tick counts (the section Uhr) apart.
void Hashe(Mischer& m, const Ablauf& t, const char* teil, Namen* namen) {
  FELD(I, Modus);
  FELD(B, SurfacesLaden);
  FELD(B, DisplayBereit);
  FELD(B, ExModeVerloren);
  FELD(A, RingX);
  FELD(A, RingY);
  FELD(Wort, ZufallsZustand);
}
// Kept apart because an absolute tick depends on where the schedule's clock started, even if the
// game goes exactly the same way.
void HasheUhr(Mischer& m, const Ablauf& t, const char* teil, Namen* namen) { FELD(I, FokusVerlorenZeit); }

void Hashe(Mischer& m, const Laeuferbahnen& t, const char* teil, Namen* namen) {
  FELD(A, LaeuferX);
  FELD(A, LaeuferY);
  FELD(A, LaeuferDX);
  FELD(A, LaeuferDY);
}

void Hashe(Mischer& m, const Menuestand& t, const char* teil, Namen* namen) {
  FELD(I, MenueSeite);
  FELD(I, KnopfMaus);
  FELD(I, KnopfGedrueckt);
  FELD(I, ReglerY);
  FELD(B, ReglerZiehen);
  FELD(B, EintragOffen);
  FELD(S, EingabeName);
  FELD(I, LetzterKnopfSound);
}
void HasheUhr(Mischer& m, const Menuestand& t, const char* teil, Namen* namen) { FELD(I, MenueZeitVorher); }

// The module-level table, not a part of the window.
void HasheTabelle(Mischer& m) {
  // The table's three variables are globals and no members of a part, so they go in without FELD
  // and their names do not appear in GehashteFelder.
  m.A(HighscoreNamen);
  m.A(HighscorePunkte);
  m.I(HighscoreRang);
}

void Hashe(Mischer& m, const Schriftsatz& t, const char* teil, Namen* namen) {
  FELD(A, SchriftGross);
  FELD(A, SchriftKlein);
  FELD(A, SchriftZiffern);
}

// The round's clock in game time, pause, score.
void Hashe(Mischer& m, const Rundenstand& t, const char* teil, Namen* namen) {
  FELD(I, Spielzeit);
  FELD(I, BildZeit);
  FELD(F, Schritt);
  FELD(B, Pause);
  FELD(I, Punkte);
  FELD(I, GameOverZeit);
}
void HasheUhr(Mischer& m, const Rundenstand& t, const char* teil, Namen* namen) {
  FELD(I, RundenStart);
  FELD(I, TickJetzt);
  FELD(I, TickVorher);
}

// The player in two sections: the controls, then his movement (with the
// ground cells after it).
void Hashe(Mischer& m, const Spielerstand& t, const char* teil, Namen* namen) {
  // This part writes its two markers itself, which is why its entry in kSchritte has section 0; a
  // number there would put a third marker into the stream. TeilHashesVon writes no markers of its
  // own, so these two are also in the player's part hash.
  m.Abschnitt(7);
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
  m.Abschnitt(8);
  FELD(F, SpielerX);
  FELD(F, SpielerY);
  FELD(F, SpielerVx);
  FELD(F, SpielerVy);
  FELD(F, TruckX);
  FELD(F, KameraX);
}

// The array includes the border cells 0 and 513, which BodenZeichnen copies from cells 512 and 1
// while it draws. Drawing thus writes hashed state: leaving that layer out of a frame could change
// the hash.
void Hashe(Mischer& m, const Welt& t, const char* teil, Namen* namen) { FELD(A, Boden); }

void Hashe(Mischer& m, const Bombenstand& t, const char* teil, Namen* namen) {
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
}

// All records are hashed, those of inactive shots too, so what an ended shot leaves behind in its
// record counts as state.
void Hashe(Mischer& m, const Waffenstand& t, const char* teil, Namen* namen) {
  FELD(A, SchussAktiv);
  FELD(A, SchussX);
  FELD(A, SchussY);
  FELD(A, SchussDx);
  FELD(A, SchussDy);
  FELD(I, NaechsterSchuss);
  FELD(F, KanonenHub);
  FELD(I, KanonenWinkel);
}

// The arrays go in whole, not just up to each kind's count. Leftovers in records beyond the count
// are therefore compared as well, and a change that clears them differently shows up as a
// difference.
void Hashe(Mischer& m, const Feindestand& t, const char* teil, Namen* namen) {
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
}

// The plasma arrays are members of the station's part and so are hashed in its section, although
// they are drawn along with the enemies.
void Hashe(Mischer& m, const Stationsstand& t, const char* teil, Namen* namen) {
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
}

void Hashe(Mischer& m, const Gefahrenstand& t, const char* teil, Namen* namen) {
  FELD(I, TodZeit);
  FELD(I, Leben);
}

void Hashe(Mischer& m, const Sternfeld& t, const char* teil, Namen* namen) {
  FELD(A, SternVersatzX);
  FELD(A, SternVersatzY);
}

#undef FELD

// One step of the hash: a part (or the table) hashed into a section. In
// this order the hash has always been taken; a step with section 0 goes on
// in the section before it. The section markers keep the sections apart.
struct Schritt {
  // Tested with & against the mask the caller passes. A step with section 0 needs the same value
  // here as the step before it; otherwise a mask could choose the step and leave out the marker it
  // belongs under.
  uint32_t sektion;  // a Teil of the hash
  uint64_t abschnitt;
  // Steps with the same name are gathered into one part hash by TeilHashesVon, so this name is
  // also the one that appears in the "teile" lines.
  const char* teil;  // the window's member, or "tabelle"
  void (*hashe)(Mischer&, const Spielfenster&, Namen*);
};

// The lambda captures nothing and so converts to the plain function pointer in Schritt. The
// member's name is passed on as text, from which FELD builds names such as "runde.Spielzeit".
#define TEIL(glied) [](Mischer& m, const Spielfenster& s, Namen* n) { Hashe(m, s.glied, #glied, n); }
#define UHR(glied) [](Mischer& m, const Spielfenster& s, Namen* n) { HasheUhr(m, s.glied, #glied, n); }
// The clock steps stand at the end under a value of their own, so that game state and tick counts
// can be hashed by two separate calls of Abschnitte. The names runde, ablauf and menue occur
// twice, once in each group.
const Schritt kSchritte[] = {
    {Shell, 1, "ablauf", TEIL(ablauf)},
    {Laeufer, 2, "laeufer", TEIL(laeufer)},
    {Menue, 3, "menue", TEIL(menue)},
    {Highscore, 4, "tabelle", [](Mischer& m, const Spielfenster&, Namen*) { HasheTabelle(m); }},
    {Schrift, 5, "schrift", TEIL(schrift)},
    {Runde, 6, "runde", TEIL(runde)},
    {Runde, 0, "spieler", TEIL(spieler)},  // sections 7 and 8
    {Runde, 0, "welt", TEIL(welt)},
    {Runde, 9, "bombe", TEIL(bombe)},
    {Runde, 10, "waffen", TEIL(waffen)},
    {Runde, 11, "feinde", TEIL(feinde)},
    {Runde, 12, "station", TEIL(station)},
    {Runde, 13, "gefahren", TEIL(gefahren)},
    {Runde, 14, "sterne", TEIL(sterne)},
    {Uhr, 15, "runde", UHR(runde)},
    {Uhr, 0, "ablauf", UHR(ablauf)},
    {Uhr, 0, "menue", UHR(menue)},
};
#undef TEIL
#undef UHR

// Each part's own hash: every step of that part, in order.
Teilwerte TeilHashesVon(const Spielfenster& s) {
  Teilwerte v;
  for (const Schritt& x : kSchritte) {
    // A name met a second time was already hashed together with its first step. The hash of runde
    // thus covers its game fields and then its tick fields, and the list has one entry per name,
    // in the order of first appearance.
    if (std::any_of(v.begin(), v.end(), [&](const auto& w) { return w.first == x.teil; })) continue;
    Mischer m;
    for (const Schritt& y : kSchritte)
      if (std::strcmp(y.teil, x.teil) == 0) y.hashe(m, s, nullptr);
    // Cut to 32 bits, which is what the eight hex digits of a "teile" line hold; a full value
    // would not compare equal after being written and read back.
    v.emplace_back(x.teil, static_cast<uint32_t>(m.Wert()));
  }
  return v;
}

// With a mask of 0 no step runs and the result is the same constant for any state; Spielen uses
// this to stand in for the tick counts. When namen is given, each field hashed through FELD adds
// its name, in hashing order.
uint64_t Abschnitte(const Spielfenster& s, uint32_t teile, Namen* namen = nullptr) {
  Mischer m;
  for (const Schritt& x : kSchritte) {
    if (!(teile & x.sektion)) continue;
    if (x.abschnitt) m.Abschnitt(x.abschnitt);
    x.hashe(m, s, namen);
  }
  return m.Wert();
}

// The hash of the chosen sections: the game's sections and the absolute
// tick counts apart, then combined, so that a frame needs each only once.
uint64_t Verbinde(uint64_t spiel, uint64_t uhr) { return Mische(spiel ^ (uhr * 0x9E3779B97F4A7C15ull + 0x51)); }

}  // namespace

// Splits and joins exactly as the event hook in Spielen does for a frame, so the end hash can be
// set against the hash of a single frame with the same mask.
uint64_t ZustandsHash(const Spielfenster& s, uint32_t teile) {
  return Verbinde(Abschnitte(s, teile & ~uint32_t(Uhr)), Abschnitte(s, teile & uint32_t(Uhr)));
}

Teilwerte TeilHashes(const Spielfenster& s) { return TeilHashesVon(s); }

// Hashes a newly made window for the names alone; the value is dropped. Since the list comes from
// the hashing itself, it cannot name a field that is not hashed.
std::vector<std::string> GehashteFelder() {
  std::vector<std::string> namen;
  const auto s = std::make_unique<Spielfenster>();
  Abschnitte(*s, Alles, &namen);
  return namen;
}

const std::map<std::string, std::string>& NichtGehashteFelder() {
  // Keys have the form part.member, the same that FELD notes, so both lists can be held against
  // the members declared. The map is built once, at the first call.
  static const std::map<std::string, std::string> felder = [] {
    std::map<std::string, std::string> f;
    const char* fenster = "the window's own state, set by the focus and visibility events of the script; the "
                          "round sees it through FokusVerlorenZeit and RundenStart";
    f["ablauf.FokusWeg"] = f["ablauf.Verborgen"] = fenster;
    f["ablauf.Gemeldet"] = "what the program told on stderr: it says, it does not decide";
    const char* anzeige = "a display object: what the game shows, not what it decides";
    for (const char* n : {"DirectDraw", "Primaerflaeche", "BackBuffer", "StartBild", "AstronautBild", "BodenBild",
                          "FeuerBild", "AutoBild", "Rad1Bild", "Rad2Bild", "KanoneBild", "Feind1Bild", "ExplosionBild",
                          "BombeBild", "StationBild", "AnzeigeBild", "BergeBild", "GalaxyBild", "MenueBild",
                          "LaeuferBild", "PointerBild", "SchriftBild", "TextZeile"})
      f[std::string("katalog.") + n] = anzeige;
    const char* laeufer = "read from the runner picture by InitSurfaces, the same in every run";
    f["laeufer.LaeuferMaske"] = f["laeufer.LaeuferFarben"] = laeufer;
    const char* klang = "the sound bank: with and without a sound device the game's state is the same";
    for (const char* n : {"SoundAn", "DirectSound", "SoundPfad", "SoundDatei", "SoundPuffer", "PufferGeladen"})
      f[std::string("klang.") + n] = klang;
    f["highscore.HighscoreOrdner"] = "where hiscore.dat lives: a folder of the run, not of the game";
    const char* datei = "whether the file keeps up with the table after a failed save; a replay sees the table "
                        "(HighscoreNamen, HighscorePunkte) and the file's bytes at the end";
    f["highscore.HighscoreVoraus"] = f["highscore.HighscoreStand"] = f["highscore.HighscoreGemeldet"] = datei;
    return f;
  }();
  return felder;
}

// Meant to be called after each frame of one run, as it compares with the state of the call
// before. A frame in which TodZeit goes back to 0 while the round runs and the player sits in the
// truck is the one that put him back; Invarianten then needs the x he had before. That x is copied
// before vorX_ takes the new one.
std::string Waechter::operator()(const Spielfenster& s) {
  const bool wieder = vorTod_ != 0 && s.gefahren.TodZeit == 0 && s.spieler.ImTruck && s.ablauf.Modus == -1;
  const double vorX = vorX_;
  vorTod_ = s.gefahren.TodZeit;
  vorX_ = s.spieler.SpielerX;
  return Invarianten(s, wieder ? std::optional<double>(vorX) : std::nullopt);
}

// Gives the empty string when all rules hold, otherwise each broken one with its value, so one bad
// frame reports everything at once. Outside a round's fields the checks run in any mode; the rest
// is left out until the first round has set the countdown.
std::string Invarianten(const Spielfenster& s, std::optional<double> wiedergeborenBei) {
  const bool wiedergeboren = wiedergeborenBei.has_value();
  std::ostringstream f;
  // The ranges are written as "not below and not above", which NaN fails in both halves: a fuel
  // level of NaN is reported and does not slip through, as it would with the reversed test.
  auto pruefe = [&](bool gut, const char* was, double wert) {
    if (!gut) f << was << " = " << wert << "; ";
  };
  auto endlich = [](double v) { return std::isfinite(v); };
  // 1 is the start screen, 2 the menu with its pages and -1 a running round.
  pruefe(s.ablauf.Modus == 1 || s.ablauf.Modus == 2 || s.ablauf.Modus == -1, "Modus", s.ablauf.Modus);
  pruefe(s.menue.MenueSeite >= 0 && s.menue.MenueSeite <= 4, "MenueSeite", s.menue.MenueSeite);
  pruefe(s.menue.KnopfMaus >= 0 && s.menue.KnopfMaus <= 4, "KnopfMaus", s.menue.KnopfMaus);
  pruefe(s.menue.KnopfGedrueckt >= 0 && s.menue.KnopfGedrueckt <= 4, "KnopfGedrueckt", s.menue.KnopfGedrueckt);
  pruefe(s.menue.ReglerY >= 171 && s.menue.ReglerY <= 301, "ReglerY", s.menue.ReglerY);
  pruefe(s.menue.EingabeName.size() <= 8, "EingabeName length", double(s.menue.EingabeName.size()));
  pruefe(HighscoreRang >= 0 && HighscoreRang <= 11, "HighscoreRang", HighscoreRang);
  for (int32_t j = 1; j <= 50; ++j)
    for (int32_t t = 0; t <= 63; ++t) {
      pruefe(s.laeufer.LaeuferX[size_t(j)][size_t(t)] >= 0 && s.laeufer.LaeuferX[size_t(j)][size_t(t)] < 640,
             "LaeuferX", s.laeufer.LaeuferX[size_t(j)][size_t(t)]);
      pruefe(s.laeufer.LaeuferY[size_t(j)][size_t(t)] >= 0 && s.laeufer.LaeuferY[size_t(j)][size_t(t)] < 480,
             "LaeuferY", s.laeufer.LaeuferY[size_t(j)][size_t(t)]);
    }
  if (s.station.CountdownTakt == 0) return f.str();  // no round has run yet
  // The round's fields; after a round they keep what it left.
  // Between 12800 and 25600 after the wrap step; the truck's blocking comes
  // after it and sets the truck back by this frame's motion (at most
  // 0.65 px/ms for 50 ms), which the next frame's wrap takes up.
  const double rand = s.spieler.ImTruck ? 33 : 0;
  // The player takes over the truck's x, and the truck may stand up to half a ring (6400) from
  // where he was on the ring of 12800 to 25600. Hence 6400 to 32000 in this one frame. In the
  // other frames only the truck gets a margin: 0.65 px/ms for 50 ms is 32.5, rounded up to 33.
  if (wiedergeboren)
    pruefe(s.spieler.SpielerX == s.spieler.TruckX && s.spieler.SpielerX >= 12800 - 6400 &&
               s.spieler.SpielerX <= 25600 + 6400,
           "SpielerX", s.spieler.SpielerX);
  else
    pruefe(s.spieler.SpielerX >= 12800 - rand && s.spieler.SpielerX <= 25600 + rand, "SpielerX", s.spieler.SpielerX);
  pruefe(s.spieler.SpielerY >= 30 && s.spieler.SpielerY <= 430, "SpielerY", s.spieler.SpielerY);
  const double x = s.spieler.SpielerX;
  auto nah = [&](double v, double weit) { return endlich(v) && std::fabs(v - x) <= weit; };
  // An enemy a new level adds starts from its cleared record (x 0, moved by
  // whole rings when the player wraps meanwhile) and is placed in its first
  // frame, a meteor 1000 ms later.
  auto feind = [&](double v) {
    return nah(v, 14000) || std::fabs(v) < 100 || std::fabs(std::fabs(v) - 12800) < 100;
  };
  // Half of the ring's 12800: anything farther away would have a nearer copy on the other side.
  pruefe(nah(s.spieler.TruckX, 6400), "TruckX - SpielerX", s.spieler.TruckX - x);
  // A new bomb is put beside the truck, and a new level's station (with its
  // rocket) on the ring, after this frame's re-basing: the next one brings
  // them within half a ring again. In a frame that puts the astronaut back
  // into the truck they were re-based around where he was: his x of the
  // frame before, moved by at most this frame's fall (40 px) and perhaps
  // by this frame's wrap.
  auto gebasisiert = [&](double v, double weit) {
    // Tried first around the player's present x, then around his old one and its two neighbours on
    // the ring. Say he was at 13000, is put back into a truck at 7000, and the bomb lies at 19500:
    // 12500 from the new x is too far for 6600, but 6500 from the old one is within 6640, so the
    // frame passes.
    if (nah(v, weit)) return true;
    if (!wiedergeborenBei) return false;
    for (double ring : {-12800.0, 0.0, 12800.0})
      if (endlich(v) && std::fabs(v - (*wiedergeborenBei + ring)) <= weit + 40) return true;
    return false;
  };
  pruefe(gebasisiert(s.bombe.BombeX, 6400 + 200), "BombeX - SpielerX", s.bombe.BombeX - x);
  pruefe(gebasisiert(s.station.StationX, 6400) || (s.station.StationX >= 12800 && s.station.StationX <= 25600),
         "StationX - SpielerX", s.station.StationX - x);
  pruefe(gebasisiert(s.station.RaketeX, 6400 + 300) || (s.station.RaketeX >= 12780 && s.station.RaketeX <= 25620),
         "RaketeX - SpielerX", s.station.RaketeX - x);
  // KameraX is the left edge of the picture, so 320 more is the middle of the 640 px wide screen.
  pruefe(nah(s.spieler.KameraX + 320, 6500), "KameraX + 320 - SpielerX", s.spieler.KameraX + 320 - x);
  pruefe(s.station.RaketeY >= 240 && s.station.RaketeY <= 440, "RaketeY", s.station.RaketeY);
  // A bomb let go low (40 px below the astronaut, 25 when he dies) starts
  // below the ground line and explodes in the next fall step.
  pruefe(s.bombe.BombeY <= (s.bombe.Faellt == 2 ? 470.0f : 435.0f) && endlich(s.bombe.BombeY), "BombeY", s.bombe.BombeY);
  pruefe(s.spieler.Treibstoff >= 0 && s.spieler.Treibstoff <= 1000, "Treibstoff", s.spieler.Treibstoff);
  pruefe(s.gefahren.Leben >= 0 && s.gefahren.Leben <= 5, "Leben", s.gefahren.Leben);
  pruefe(s.runde.Punkte >= 0, "Punkte", s.runde.Punkte);
  pruefe(s.station.Level >= 0, "Level", s.station.Level);
  pruefe(s.runde.Spielzeit >= 0, "Spielzeit", s.runde.Spielzeit);
  pruefe(s.runde.BildZeit >= 0 && s.runde.BildZeit <= 50, "BildZeit", s.runde.BildZeit);
  pruefe(s.waffen.KanonenHub >= 0 && s.waffen.KanonenHub <= 50, "KanonenHub", s.waffen.KanonenHub);
  pruefe(s.waffen.KanonenWinkel >= 0 && s.waffen.KanonenWinkel <= 10, "KanonenWinkel", s.waffen.KanonenWinkel);
  pruefe(s.bombe.Traegt >= 0 && s.bombe.Traegt <= 2, "Traegt", s.bombe.Traegt);
  pruefe(s.bombe.Faellt >= 0 && s.bombe.Faellt <= 2, "Faellt", s.bombe.Faellt);
  pruefe(s.bombe.BombeAufTruck == 0 || s.bombe.BombeAufTruck == 3, "BombeAufTruck", s.bombe.BombeAufTruck);
  pruefe(s.spieler.TruckRichtung == 1 || s.spieler.TruckRichtung == -1, "TruckRichtung", s.spieler.TruckRichtung);
  pruefe(s.spieler.AstronautRichtung == 1 || s.spieler.AstronautRichtung == -1, "AstronautRichtung",
         s.spieler.AstronautRichtung);
  pruefe(s.station.RaketeLeben >= 0 && s.station.RaketeLeben <= 10, "RaketeLeben", s.station.RaketeLeben);
  pruefe(s.station.CountdownTakt >= 1000 && s.station.CountdownTakt <= 3000, "CountdownTakt", s.station.CountdownTakt);
  // -1 is a crater, 0 open ground that is whole, 1 a cell with a plate. The number reported here
  // is the cell's index, not its content.
  for (size_t i = 0; i <= 513; ++i) pruefe(s.welt.Boden[i] >= -1 && s.welt.Boden[i] <= 1, "Boden cell", double(i));
  pruefe(s.feinde.FeuerballAnzahl >= 0 && s.feinde.FeuerballAnzahl <= 20, "FeuerballAnzahl", s.feinde.FeuerballAnzahl);
  pruefe(s.feinde.MeteorAnzahl >= 0 && s.feinde.MeteorAnzahl <= 20, "MeteorAnzahl", s.feinde.MeteorAnzahl);
  pruefe(s.feinde.ScheibeAnzahl >= 0 && s.feinde.ScheibeAnzahl <= 20, "ScheibeAnzahl", s.feinde.ScheibeAnzahl);
  pruefe(s.feinde.TraubeAnzahl >= 0 && s.feinde.TraubeAnzahl <= 20, "TraubeAnzahl", s.feinde.TraubeAnzahl);
  pruefe(s.feinde.LanderAnzahl >= 0 && s.feinde.LanderAnzahl <= 1, "LanderAnzahl", s.feinde.LanderAnzahl);
  // Enemies move with the player when he wraps.
  for (int32_t i = 1; i <= s.feinde.FeuerballAnzahl && i <= 20; ++i) {
    // The loop is bounded by 20 besides the count, because a count out of range has been reported
    // above but does not stop the function, and must not lead past the array.
    pruefe(feind(s.feinde.FeuerballX[size_t(i)]), "FeuerballX - SpielerX", s.feinde.FeuerballX[size_t(i)] - x);
    pruefe(s.feinde.FeuerballY[size_t(i)] >= 0 && s.feinde.FeuerballY[size_t(i)] <= 420, "FeuerballY",
           s.feinde.FeuerballY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.feinde.MeteorAnzahl && i <= 20; ++i) {
    pruefe(feind(s.feinde.MeteorX[size_t(i)]), "MeteorX - SpielerX", s.feinde.MeteorX[size_t(i)] - x);
    pruefe(s.feinde.MeteorY[size_t(i)] >= 0 && s.feinde.MeteorY[size_t(i)] < 445, "MeteorY",
           s.feinde.MeteorY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.feinde.ScheibeAnzahl && i <= 20; ++i) {
    pruefe(feind(s.feinde.ScheibeX[size_t(i)]), "ScheibeX - SpielerX", s.feinde.ScheibeX[size_t(i)] - x);
    pruefe(s.feinde.ScheibeY[size_t(i)] >= 0 && s.feinde.ScheibeY[size_t(i)] <= 440, "ScheibeY",
           s.feinde.ScheibeY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.feinde.TraubeAnzahl && i <= 20; ++i) {
    pruefe(endlich(s.feinde.TraubeX[size_t(i)]), "TraubeX", s.feinde.TraubeX[size_t(i)]);
    pruefe(s.feinde.TraubeY[size_t(i)] >= 0 && s.feinde.TraubeY[size_t(i)] <= 440, "TraubeY",
           s.feinde.TraubeY[size_t(i)]);
  }
  for (int32_t i = 1; i <= s.feinde.LanderAnzahl && i <= 2; ++i) {
    pruefe(feind(s.feinde.LanderX[size_t(i)]), "LanderX - SpielerX", s.feinde.LanderX[size_t(i)] - x);
    pruefe(s.feinde.LanderY[size_t(i)] <= 442 && s.feinde.LanderHoehe[size_t(i)] <= 620, "LanderY",
           s.feinde.LanderY[size_t(i)]);
  }
  for (size_t i = 1; i <= 10; ++i) {
    pruefe(endlich(s.station.PlasmaX[i]) && endlich(s.station.PlasmaY[i]), "Plasma position", double(i));
    // The place of an inactive shot is not checked: its record keeps whatever the last shot left
    // there.
    if (s.waffen.SchussAktiv[i]) {
      pruefe(nah(s.waffen.SchussX[i], 6400 + 50), "SchussX - SpielerX", s.waffen.SchussX[i] - x);
      pruefe(s.waffen.SchussY[i] >= -100 && s.waffen.SchussY[i] <= 580, "SchussY", s.waffen.SchussY[i]);
    }
  }
  return f.str();
}

// A recorded input carries the time jetzt and is handed out again at the first event point that
// has reached it. Several event points can share one time, so input sent at a later one of them
// would come too early in the replay; hence the demand that the clock has just moved. The cursor
// is set before the event is queued, so that code asking for the mouse position while handling it
// finds the event's place.
void Treiber::Sende(const win::Ereignis& e) {
  if (aufnahme) {
    if (!neueZeit) throw std::logic_error("recorded input must be sent when the clock has advanced");
    aufnahme->eingaben.push_back(Eingabe{jetzt, e});
  }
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

  // Called at each event point, also those without a new frame, since the mode and the table's
  // entry can change without a flip. It works on differences from the last call, so the old values
  // are stored at the very end.
  void Ereignispunkt(const Spielfenster& s, bool exklusiv, uint32_t jetzt) {
    if (s.ablauf.Modus == -1 && vorModus_ != -1) {
      ++erg_.runden;
      fahrt_ = 0;
      rundeSpielzeit_ = 0;
      vorBoden_ = s.welt.Boden;
      vorStation_ = 0;
      vorGameOver_ = 0;
    }
    // The round's time is added when the mode leaves -1, from the value Bild last kept. Page 2
    // without an open entry means that the round was given up and not ranked.
    if (vorModus_ == -1 && s.ablauf.Modus != -1) {
      erg_.rundenzeit += rundeSpielzeit_;
      if (s.menue.MenueSeite == 2 && !s.menue.EintragOffen) erg_.merkmale.insert("abgebrochen");
    }
    if (s.ablauf.Modus == -1) {
      if (s.runde.Pause) erg_.merkmale.insert("pause");
      if (!exklusiv) erg_.merkmale.insert("fokus");
    }
    // The entry was open at the last call and is closed now, on the same page: the name has gone
    // into the table. The rank comes from the last call, as closing may already have changed it,
    // and must lie in 1 to 10 to index a row.
    if (s.ablauf.Modus == 2 && vorEintragOffen_ && !s.menue.EintragOffen && s.menue.MenueSeite == 3 && vorRang_ >= 1 &&
        vorRang_ <= 10) {
      erg_.merkmale.insert("name");
      const std::string& name = HighscoreNamen[size_t(vorRang_)];
      for (unsigned char c : name)
        if (c >= 0xC0) erg_.merkmale.insert("umlaut");
      // The name is cut after its last character that is not a space. For a name of spaces alone
      // find_last_not_of gives npos, and npos + 1 is 0, so the result is empty. eintragFuer_ also
      // guarantees that the list has a last element.
      if (eintragFuer_) erg_.beendeteRunden.back().name = name.substr(0, name.find_last_not_of(' ') + 1);
    }
    // Has to stand between the two steps around it: the name above still needs the mark, and a
    // round ending in this same call sets it again below.
    if (!s.menue.EintragOffen || s.ablauf.Modus != 2) eintragFuer_ = false;
    // A round ends where the game ranks it: from the round to the table's
    // page with its entry open.
    if (s.ablauf.Modus == 2 && vorModus_ == -1 && s.menue.MenueSeite == 3 && s.menue.EintragOffen) {
      // Score and level are taken now, while the window still holds them; the name stays empty
      // until the player closes the entry.
      erg_.beendeteRunden.push_back({s.runde.Punkte, s.station.Level, {}, jetzt});
      eintragFuer_ = true;
    }
    if (s.menue.ReglerY != 171 && s.menue.ReglerY != 0) erg_.merkmale.insert("regler");
    if (s.ablauf.Modus == 2 && vorModus_ == -1 && s.menue.MenueSeite == 3 && s.menue.EintragOffen)
      erg_.merkmale.insert("rang" + std::to_string(HighscoreRang));
    vorModus_ = s.ablauf.Modus;
    vorEintragOffen_ = s.menue.EintragOffen;
    vorRang_ = HighscoreRang;
  }

  // Called once per event point that brought a frame. Features found here come from comparing with
  // the frame before, so the vor... members are renewed at the end, and only while a round runs.
  void Bild(const Spielfenster& s) {
    if (s.ablauf.Modus == 2 && s.menue.MenueSeite >= 2 && s.menue.MenueSeite <= 4)
      erg_.merkmale.insert("seite" + std::to_string(s.menue.MenueSeite));
    if (s.ablauf.Modus != -1) return;
    rundeSpielzeit_ = std::max<int64_t>(rundeSpielzeit_, s.runde.Spielzeit);
    erg_.hoechstesLevel = std::max(erg_.hoechstesLevel, s.station.Level);
    if (s.station.Level >= 10) erg_.merkmale.insert("level10");
    // The frame in which the station goes. The first cause that fits counts: a bomb that exploded
    // at this very game time and brought at least 500 points, then a rocket with no life left,
    // then a launched rocket together with the player's death at this game time. Lamp 24 being
    // dark is the sign of a launch, as it is for the exhaust in RaketeZeichnen.
    if (vorStation_ == 0 && s.station.StationZerstoert != 0) {
      const bool gestartet = !s.station.CountdownAnzeige[24];
      if (s.bombe.BombeExplodiert == s.runde.Spielzeit && s.runde.Punkte - vorPunkte_ >= 500)
        erg_.merkmale.insert("bombe");
      else if (s.station.RaketeLeben <= 0)
        erg_.merkmale.insert("abgeschossen");
      else if (gestartet && s.gefahren.TodZeit == s.runde.Spielzeit)
        erg_.merkmale.insert("gerammt");
    }
    if (vorGameOver_ == 0 && s.runde.GameOverZeit != 0) {
      // vorStation_ is still the value of the frame before, so a rocket counts if it was there up
      // to then, even when the station's destruction is noted in this same frame.
      const bool rakete = !s.station.CountdownAnzeige[24] &&
                          std::abs(double(s.station.RaketeX) - double(s.spieler.TruckX)) < 100 && vorStation_ == 0;
      erg_.merkmale.insert(rakete ? "gameover_rakete" : "gameover_leben");
    }
    for (size_t i = 1; i <= 512; ++i)
      if (vorBoden_[i] == -1 && s.welt.Boden[i] == 1) erg_.merkmale.insert("platte");
    // Adds up the signed way driven, with the jump at the ring's seam taken out: from 25590 to
    // 12800 is -12790, and plus 12800 makes 10 px. Driving back reduces the sum, so "ring" needs a
    // whole lap in one direction. Both frames must be in the truck, or the distance walked in
    // between would count as driven.
    if (s.spieler.ImTruck && vorImTruck_) {
      double d = double(s.spieler.SpielerX) - double(vorX_);
      if (d > 6400) d -= 12800;
      if (d < -6400) d += 12800;
      fahrt_ += d;
      if (std::abs(fahrt_) >= 12800) erg_.merkmale.insert("ring");
    }
    vorX_ = s.spieler.SpielerX;
    vorImTruck_ = s.spieler.ImTruck;
    vorBoden_ = s.welt.Boden;
    vorStation_ = s.station.StationZerstoert;
    vorGameOver_ = s.runde.GameOverZeit;
    vorPunkte_ = s.runde.Punkte;
  }

  void Ende(const Spielfenster& s, const win::Ereignis* letztes) {
    // A round still running at the end never passed the change of mode that adds its time in
    // Ereignispunkt, so it is added here.
    if (s.ablauf.Modus == -1) erg_.rundenzeit += std::max<int64_t>(rundeSpielzeit_, s.runde.Spielzeit);
    // How the player left is noted only for a run that ended with status 0; after the time limit
    // or an error the last input says nothing about the end.
    if (erg_.status != 0 || !letztes) return;
    if (letztes->art == win::Ereignis::Art::KeyPress && letztes->code == win::Taste::Escape) {
      erg_.merkmale.insert(s.ablauf.Modus == 1   ? "escape_start"
                           : s.ablauf.Modus == 2 ? "escape_menue"
                                                 : "escape_runde");
    } else if (letztes->art == win::Ereignis::Art::MouseUp && s.menue.MenueSeite == 4) {
      erg_.merkmale.insert("quit");
    }
  }

 private:
  Ergebnis& erg_;
  int32_t vorModus_ = 0;
  bool vorEintragOffen_ = false;
  bool eintragFuer_ = false;  // the entry open is the last ended round's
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
    dd::SetzeFlipHaken([this] { ++n_; });
  }
  // The hook holds this object's address. A copy would count nothing, and its destructor would
  // take the hook away from the first one.
  FlipZaehler(const FlipZaehler&) = delete;
  FlipZaehler& operator=(const FlipZaehler&) = delete;
  ~FlipZaehler() { dd::SetzeFlipHaken(nullptr); }
  // Reading empties the counter, so each flip is handed out once; a second reader would take
  // frames away from the clock in Spielen.
  int Abholen() {
    const int n = n_;
    n_ = 0;
    return n;
  }

 private:
  int n_ = 0;
};

}  // namespace

// Plays the whole program inside this process. The game runs in Form_Load and Leerlauf, and
// control comes back to the driver through the event hook, where clock, hashes and input are
// handled. Clock, cursor, hooks, language and the highscore table are global, so two runs in one
// process must follow each other and cannot overlap.
Ergebnis Spielen(const Skript& skript, const Optionen& opt, Skript* aufnahme, std::vector<uint64_t>* bildHashes) {
  Ergebnis erg;
  // The folder of hiscore.dat.
  fs::path ordner = opt.ordner;
  bool eigenerOrdner = false;
  if (ordner.empty()) {
    // mkdtemp: the pid alone is no name of its own (the browser build's node
    // tool always has pid 42, and two runs at once share the real /tmp).
    std::string muster = (fs::temp_directory_path() / "quorvane_wg_XXXXXX").string();
    if (!::mkdtemp(muster.data())) throw std::runtime_error("no temporary folder for the run: " + muster);
    ordner = muster;
    eigenerOrdner = true;
  }
  const fs::path datei = ordner / "hiscore.dat";
  // The option goes before the script's own file, even if it is empty: then an empty hiscore.dat
  // is written. With neither, nothing is touched, and a file already in opt.ordner is the one the
  // game finds.
  if (opt.hiscore || !skript.hiscore.empty()) {
    const std::vector<uint8_t>& b = opt.hiscore ? *opt.hiscore : skript.hiscore;
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // The new recording takes over the start values, while its input is collected anew as it is
  // sent. It must be a different object from skript, whose input would otherwise be cleared here
  // before it is played.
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

  dd::OhneBildinhalt(opt.ohneBild);
  // The run's language, whatever the player's locale says; the one before
  // comes back at the end.
  const win::Sprache spracheVorher = win::AktuelleSprache();
  win::SetzeSprache(opt.sprache);
  auto spiel = std::make_unique<Spielfenster>();
  Spielfenster& s = *spiel;
  s.highscore.HighscoreOrdner = ordner.string();
  Treiber tr(s, opt);
  tr.aufnahme = aufnahme;
  tr.merkmale = &erg.merkmale;
  Beobachter beob(erg);
  win::TestZuruecksetzen();
  {
    FlipZaehler flips;
    bool gestartet = false;
    const uint32_t start = Startzeit(opt.takt, skript, opt.abSaat);
    uint32_t uhr = start;
    win::Uhrtakt takt;
    const bool aufgezeichnet = !skript.uhr.empty();
    size_t schritt = 0;
    size_t naechste = 0;
    uint64_t lauf = 0x5157524F56414E45ull, spielLauf = lauf;
    win::SetzeCursor(320, 240);
    // Until the first event point the clock stands at the script's seed, whatever the schedule.
    // What the program takes from the clock while starting up is therefore the same under each of
    // them; only afterwards does the schedule's own start count.
    win::SetzeUhr([&] { return gestartet ? uhr : skript.saat; });
    // The order within one event point is fixed: advance the clock, hash the finished frame, let
    // the observer look, then hand out the input now due, then call the options' functions.
    // Hashing after the input would mix the state of a frame with what belongs to the next one.
    win::SetzeEreignisHaken([&] {
      const uint32_t vorher = uhr;
      if (!gestartet) {
        gestartet = true;
        if (!opt.klangOrdner.empty()) {
          for (auto& d : s.klang.SoundDatei)
            if (!d.empty()) d = (fs::path(opt.klangOrdner) / fs::path(d).filename()).string();
        }
      }
      const int n = flips.Abholen();
      const bool exklusiv = win::Fenster::Instanz().Exklusiv();
      const bool laeuft = takt.Laeuft(n, exklusiv);
      if (aufgezeichnet) {
        tr.bild += n;
        // One recorded step is used for each event point that counts as running. When the steps
        // are used up, a close event is queued instead, so the program ends in its own way and not
        // by being cut off.
        if (laeuft && schritt < skript.uhr.size()) uhr += skript.uhr[schritt++];
        else if (laeuft) win::SchiebeEreignis(Schliessen());  // the recording is over
      } else {
        // Each flip since the last event point gets its own frame time. Without a flip the clock
        // still moves on by 1 or 10 ms; otherwise a program waiting without drawing would stand
        // still in time and never reach the limit.
        for (int i = 0; i < n; ++i) uhr += Bildzeit(opt.takt, tr.bild++);
        if (laeuft && n == 0) uhr += exklusiv ? 1 : 10;
      }
      // Extra time asked for by a callback is used once and cleared.
      uhr += tr.zusatz;
      tr.zusatz = 0;
      tr.tick = uhr;
      // An unsigned difference, so it stays right across the wrap: from start 4294966296 to a
      // clock of 200 it gives 1200. Script times are relative to the start for this reason and fit
      // any schedule.
      tr.jetzt = uhr - start;
      tr.neueZeit = uhr != vorher;
      if (tr.jetzt > opt.grenze) throw Zeitgrenze{};
      if (n > 0) {
        const uint64_t spielTeil = Abschnitte(s, opt.hashTeile & ~uint32_t(Uhr));
        const uint64_t h = Verbinde(spielTeil, Abschnitte(s, opt.hashTeile & uint32_t(Uhr)));
        // Each frame's hash is chained onto those before it, so the value stands for the whole
        // sequence of frames, including their order, and not just for the last state.
        lauf = Mische(lauf ^ h);
        // The same chain with the tick counts replaced by the constant for no sections. Schedules
        // with equal frame times but different starts, such as Stetig and Wende31, can thus agree
        // in this value while laufHash differs.
        spielLauf = Mische(spielLauf ^ Verbinde(spielTeil, Abschnitte(s, 0)));
        if (bildHashes) bildHashes->push_back(h);
        // A set is added when the frame count has passed the next multiple of kTeilAbstand. The
        // number of sets already there serves as the counter, so no separate one has to be kept.
        if (tr.bild / kTeilAbstand > int64_t(erg.teile.size())) erg.teile.push_back({tr.bild, TeilHashesVon(s)});
        beob.Bild(s);
      }
      beob.Ereignispunkt(s, exklusiv, tr.jetzt);
      // Stops at the first input that is not yet due, so the script's input must be sorted by
      // time. Inputs of one time go out together, in the order of the script.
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
      if (n > 0 && opt.nachBild) opt.nachBild(tr);
      if (opt.beiDoEvents) opt.beiDoEvents(tr);
      // Stored at each event point, because the run leaves through an exception and the two
      // running values are local to this block.
      erg.laufHash = lauf;
      erg.spielHash = spielLauf;
    });
    // The status tells how it ended: ProgrammEnde brings the program's own exit code, while -4
    // (time limit) and -2 (an exception that left the game) are set by the driver. Whichever it
    // is, the code below still collects the results.
    try {
      s.Form_Load();
      s.Leerlauf();
    } catch (const ProgrammEnde& e) {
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
    // The event hook refers to locals of this block, so it has to be taken out before they end.
    win::SetzeEreignisHaken(nullptr);
  }
  beob.Ende(s, tr.hatLetztes ? &tr.letztes : nullptr);
  // Taken after the run, so it also covers what changed between the last hashed frame and the end.
  erg.endHash = ZustandsHash(s, opt.hashTeile);
  erg.punkte = s.runde.Punkte;
  erg.level = s.station.Level;
  erg.leben = s.gefahren.Leben;
  erg.modus = s.ablauf.Modus;
  erg.menueSeite = s.menue.MenueSeite;
  if (std::error_code ec; fs::is_regular_file(datei, ec)) {  // a FIFO there would never end
    std::ifstream f(datei, std::ios::binary);
    if (f) erg.hiscore.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Destroyed here on purpose and not at the closing brace: its destructor still runs under the
  // run's language and with the folder in place.
  spiel.reset();
  dd::OhneBildinhalt(false);
  win::SetzeSprache(spracheVorher);
  win::TestZuruecksetzen();
  // Only a folder made by this function is removed; one given by the caller stays with its files.
  // A failed removal is ignored, as it does not touch the result.
  if (eigenerOrdner) {
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  return erg;
}

// Turns a script played under a schedule into one that carries its clock steps itself. wende is
// not copied, since a script with clock steps starts from its seed anyway.
Skript AlsAufnahme(const Skript& skript, Takt takt) {
  Skript aus;
  aus.saat = skript.saat;
  aus.hiscore = skript.hiscore;
  aus.eingaben = skript.eingaben;
  Optionen o;
  o.takt = takt;
  o.abSaat = true;
  uint32_t vorher = skript.saat;
  o.beiDoEvents = [&](Treiber& t) {
    // One step per event point at which the clock moved. vorher begins at the seed, which abSaat
    // makes the start of the clock, so the first difference is right too; unsigned arithmetic
    // keeps the steps correct over a wrap.
    if (t.neueZeit) aus.uhr.push_back(t.tick - vorher);
    vorher = t.tick;
  };
  Spielen(skript, o);
  // Input after the run's end never reached the game.
  uint64_t ende = 0;
  // Summed in 64 bits, as many steps can exceed 32. With steps adding up to 1000, an input at 1000
  // stays and one at 1010 is dropped.
  for (uint32_t u : aus.uhr) ende += u;
  while (!aus.eingaben.empty() && aus.eingaben.back().t > ende) aus.eingaben.pop_back();
  return aus;
}

// Always 16 digits, with room for the closing zero. TeilZeilen relies on the fixed width: the last
// eight digits of 000000001a2b3c4d are the 32-bit value 1a2b3c4d.
std::string Hex64(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

// The counterpart of ErwartungenLesen, which refuses keys it does not know: a new field must be
// added in both places. A highscore file that is missing or empty is written as "-".
std::string ErwartungZeile(Takt t, const Ergebnis& e) {
  std::ostringstream o;
  o << TaktName(t) << " lauf=" << Hex64(e.laufHash) << " spiel=" << Hex64(e.spielHash) << " ende=" << Hex64(e.endHash)
    << " bilder=" << e.bilder << " status=" << e.status << " punkte=" << e.punkte << " level=" << e.level
    << " hiscore=" << (e.hiscore.empty() ? "-" : Hex(e.hiscore));
  return o.str();
}

// These lines belong directly below the ErwartungZeile of the same schedule, because the reader
// attaches them to the last schedule it has read.
std::string TeilZeilen(Takt t, const Ergebnis& e) {
  std::ostringstream o;
  for (const Teilstand& st : e.teile) {
    o << "teile " << TaktName(t) << " bild=" << st.bild;
    for (const auto& [name, wert] : st.werte) o << ' ' << name << '=' << Hex64(wert).substr(8);
    o << '\n';
  }
  return o.str();
}

// Compares the sets of part hashes pair by pair and describes the first pair that differs. If the
// sets of frame 100 agree and those of frame 200 differ in "bombe", the cause lies in frames 101
// to 200 and the bomb's part is where to look. Parts are looked up by name and from the expected
// side, so a part that only the run has is not reported.
std::string ErsterUnterschied(const Erwartung& erwartet, const Ergebnis& lauf) {
  const size_t n = std::min(erwartet.teile.size(), lauf.teile.size());
  for (size_t i = 0; i < n; ++i) {
    const Teilstand &a = erwartet.teile[i], &b = lauf.teile[i];
    std::string teile;
    if (a.bild != b.bild)
      teile = "the frame count (" + std::to_string(b.bild) + " instead of " + std::to_string(a.bild) + ")";
    for (const auto& w : a.werte) {
      const auto it = std::find_if(b.werte.begin(), b.werte.end(), [&](const auto& v) { return v.first == w.first; });
      if (it == b.werte.end() || it->second != w.second) teile += (teile.empty() ? "" : ", ") + w.first;
    }
    if (teile.empty()) continue;
    const std::string vorher = i == 0 ? "the start" : "frame " + std::to_string(erwartet.teile[i - 1].bild);
    std::string text = "first differs by frame " + std::to_string(a.bild);
    text += " (the same at " + vorher + "), in: ";
    return text += teile;
  }
  // All common sets agree but one side has more: the run ended earlier or went on longer than
  // expected.
  if (erwartet.teile.size() != lauf.teile.size())
    return "the same up to frame " + (n ? std::to_string(erwartet.teile[n - 1].bild) : std::string("0")) + ", then " +
           std::to_string(lauf.teile.size()) + " sets of part hashes instead of " +
           std::to_string(erwartet.teile.size());
  return "";
}

std::vector<Erwartung> ErwartungenLesen(const std::string& text) {
  std::vector<Erwartung> v;
  std::istringstream ein(text);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    std::istringstream z(Ohne(zeile));
    std::string name;
    if (!(z >> name)) continue;
    if (name == "teile") {
      std::string takt, feld;
      z >> takt;
      const auto t = TaktAusName(takt);
      // A "teile" line must name the schedule of the last expectation read; otherwise hashes of
      // one schedule would be compared with the run of another.
      if (!t || v.empty() || v.back().takt != *t) throw std::runtime_error("teile line without its schedule's line");
      Teilstand st;
      while (z >> feld) {
        const auto p = feld.find('=');
        if (p == std::string::npos) throw std::runtime_error("bad field " + feld);
        if (feld.compare(0, p, "bild") == 0)
          st.bild = std::stoll(feld.substr(p + 1));
        else
          st.werte.emplace_back(feld.substr(0, p), uint32_t(std::stoul(feld.substr(p + 1), nullptr, 16)));
      }
      v.back().teile.push_back(std::move(st));
      continue;
    }
    const auto t = TaktAusName(name);
    if (!t) throw std::runtime_error("unknown schedule " + name);
    Erwartung e;
    e.takt = *t;
    std::string feld;
    while (z >> feld) {
      const auto p = feld.find('=');
      if (p == std::string::npos) throw std::runtime_error("bad field " + feld);
      // Fields may come in any order, and one left out keeps the default of Erwartung. Numbers
      // that are hashes are read as hex, the counts as decimal.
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
          if (w.size() % 2) throw std::runtime_error("odd hex");
          // Two hex digits make one byte: "0a10" gives 10 and 16. The odd length is refused
          // beforehand, as the last digit would otherwise be taken for a whole byte.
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
