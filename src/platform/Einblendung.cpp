// The layer's small display (see Einblendung.h), with a 5 x 7 pixel font of
// its own, drawn twice the size in the picture's top left corner.
#include "platform/Einblendung.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Bildschirm.h"
#include "platform/DirectSound.h"
#include "platform/Innen.h"
#include "platform/Sprache.h"

namespace win {

namespace {

// Keeps one line of text and an optional bar in a single state and paints them over a copy of the
// 16-bit frame. Einblenden fills that state and starts its time. MitEinblendung first asks
// Eingeblendet, which ends a display whose time is over, then copies the frame and draws plate,
// glyphs and bar through Feld. The volume and mute functions change the sound layer first and then
// show what it reports back. The state has no lock, so these calls belong on one thread.
struct Zustand {
  std::string text;
  int32_t balken = -1;
  uint32_t seit = 0;
  bool an = false;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

// Each glyph: seven rows of five bits, the leftmost the highest.
struct Glyphe {
  char c;
  // Bit 16 is the left column and bit 1 the right: 14 is 01110, the three middle pixels of a row.
  std::array<uint8_t, 7> zeilen;
};
constexpr Glyphe kGlyphen[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {':', {0, 12, 12, 0, 12, 12, 0}},    {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'x', {0, 0, 17, 10, 4, 10, 17}},    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'/', {1, 1, 2, 4, 8, 16, 16}},
    {'\xC4', {10, 0, 14, 17, 31, 17, 17}},  // Ä (Windows-1252)
    {'\xD6', {10, 0, 14, 17, 17, 17, 14}},  // Ö
    {'\xDC', {10, 0, 17, 17, 17, 17, 14}},  // Ü
};

const Glyphe* Suche(char c) {
  // Compares single bytes, so text must arrive in Windows-1252; an umlaut in UTF-8 would be two
  // bytes and find no glyph.
  for (const Glyphe& g : kGlyphen)
    if (g.c == c) return &g;
  return nullptr;
}

constexpr int32_t kGroesse = 2;            // font pixels per picture pixel
constexpr int32_t kRand = 6;               // inside the plate
constexpr int32_t kLinks = 12, kOben = 12;  // the plate's place
constexpr int32_t kBalkenBreite = 100, kBalkenHoehe = 8;
constexpr uint16_t kPlatte = 0x0841, kSchrift = 0xFFFF, kLeer = 0x39E7;

void Feld(std::vector<uint16_t>& bild, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t farbe) {
  // Clipped to the picture on all sides: a text too long for the row is cut at the right edge
  // instead of running on into the next row.
  for (int32_t j = std::max(0, y); j < std::min(BildHoehe, y + h); ++j)
    for (int32_t i = std::max(0, x); i < std::min(BildBreite, x + w); ++i) bild[size_t(j) * BildBreite + size_t(i)] = farbe;
}

// The display's words in English, the longest first (Windows-1252, as the
// display's font takes them).
constexpr std::pair<const char*, const char*> kEnglisch[] = {
    {"BILD NICHT GESPEICHERT", "PICTURE NOT SAVED"},
    {"BILD GESPEICHERT", "PICTURE SAVED"},
    {"ENDE DER AUFNAHME", "END OF THE RECORDING"},
    {"WIEDERGABE", "PLAYBACK"},
    {"LAUTST\xC4RKE", "VOLUME"},
    {"VOLLBILD", "FULL SCREEN"},
    {"FENSTER", "WINDOW"},
    {"EFFEKTE", "EFFECTS"},
    {"MUSIK", "MUSIC"},
    {"STUMM", "MUTED"},
    {"TON AN", "SOUND ON"},
};

std::string InSprache(std::string text) {
  if (AktuelleSprache() != Sprache::Englisch) return text;
  // The search resumes behind the inserted word, so an entry never matches its own replacement.
  // Numbers and unknown words stay: "MUSIK 70 %" becomes "MUSIC 70 %".
  for (const auto& [de, en] : kEnglisch)
    for (size_t i = text.find(de); i != std::string::npos; i = text.find(de, i + std::strlen(en)))
      text.replace(i, std::strlen(de), en);
  return text;
}

}  // namespace

void Einblenden(const std::string& text, int32_t balken) {
  Zustand& z = Z();
  z.text = InSprache(text);
  z.balken = std::clamp(balken, -1, 100);
  // A new call replaces the text shown and starts the full time again.
  z.seit = EchteTicks();
  z.an = true;
}

std::string Eingeblendet() {
  Zustand& z = Z();
  // No timer ends the display; it goes out when someone asks, at exactly kEinblendDauer ms or
  // later.
  if (z.an && EchteTicks() - z.seit >= kEinblendDauer) z.an = false;
  return z.an ? z.text : std::string();
}

bool MitEinblendung(const uint16_t* pixel, int32_t abstand, std::vector<uint16_t>& bild) {
  // An empty text counts as no display, even if a bar was given.
  if (Eingeblendet().empty()) return false;
  const Zustand& z = Z();
  bild.resize(size_t(BildBreite) * BildHoehe);
  // abstand counts pixels, not bytes, and may differ from the width; copying row by row leaves
  // bild without gaps.
  for (int32_t y = 0; y < BildHoehe; ++y)
    std::memcpy(&bild[size_t(y) * BildBreite], pixel + int64_t(y) * abstand, size_t(BildBreite) * 2);
  // Five columns and one blank between letters, doubled: 12 picture pixels a character.
  const int32_t zeichen = 6 * kGroesse;
  const int32_t textBreite = int32_t(z.text.size()) * zeichen;
  // "MUSIK 70 %" has 10 characters: 120 + 12 = 132 wide. "TON AN" needs only 72, so its bar sets
  // the width, 112.
  const int32_t breite = std::max(textBreite, z.balken >= 0 ? kBalkenBreite : 0) + 2 * kRand;
  const int32_t hoehe = 7 * kGroesse + 2 * kRand + (z.balken >= 0 ? kBalkenHoehe + kRand : 0);
  Feld(bild, kLinks, kOben, breite, hoehe, kPlatte);
  for (size_t n = 0; n < z.text.size(); ++n) {
    const Glyphe* g = Suche(z.text[n]);
    // An unknown character still takes its place, since x0 comes from the index n.
    if (!g) continue;
    const int32_t x0 = kLinks + kRand + int32_t(n) * zeichen;
    for (int32_t r = 0; r < 7; ++r)
      for (int32_t b = 0; b < 5; ++b)
        if (g->zeilen[size_t(r)] & (16 >> b))
          Feld(bild, x0 + b * kGroesse, kOben + kRand + r * kGroesse, kGroesse, kGroesse, kSchrift);
  }
  if (z.balken >= 0) {
    // 12 + 6 + 14 + 6 = 38; the bar ends at 46, and the plate, 40 high, at 52.
    const int32_t y = kOben + kRand + 7 * kGroesse + kRand;
    Feld(bild, kLinks + kRand, y, kBalkenBreite, kBalkenHoehe, kLeer);
    // Drawn over the empty bar; at 0 percent the width is 0 and nothing is filled.
    Feld(bild, kLinks + kRand, y, kBalkenBreite * z.balken / 100, kBalkenHoehe, kSchrift);
  }
  return true;
}

void Lautstaerkeschritt(Regler regler, int32_t richtung) {
  const int32_t schritt = richtung * ds::kLautstaerkeSchritt;
  std::string name;
  int32_t wert = 0;
  switch (regler) {
    case Regler::Gesamt:
      // Takes the bare direction, not schritt: this call does the step itself and also ends
      // muting.
      ds::Lautstaerkeschritt(richtung);
      name = "LAUTST\xC4RKE";
      wert = ds::Lautstaerke();
      break;
    case Regler::Musik:
      ds::SetzeMusik(ds::Musik() + schritt);
      name = "MUSIK";
      // Read back after setting, so the display shows the value kept, not the sum asked for.
      wert = ds::Musik();
      break;
    case Regler::Effekte:
      ds::SetzeEffekte(ds::Effekte() + schritt);
      name = "EFFEKTE";
      wert = ds::Effekte();
      break;
  }
  Einblenden(name + " " + std::to_string(wert) + " %" + (ds::Stumm() ? " STUMM" : ""), wert);
}

void StummUmschalten() {
  ds::SetzeStumm(!ds::Stumm());
  // Asked again after the switch, so text and bar fit the new state: no bar when muted, else the
  // master volume, which muting has kept.
  Einblenden(ds::Stumm() ? "STUMM" : "TON AN", ds::Stumm() ? -1 : ds::Lautstaerke());
}

}  // namespace win
