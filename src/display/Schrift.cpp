// The bitmap font: one line of text is composed glyph by glyph on the
// scratch line TextZeile, then copied colour-keyed onto the back buffer.
// Texts are Windows-1252 bytes; the font knows capitals, the German umlauts,
// digits and eight signs, and leaves out anything else.
#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "ui/Schrift.h"

void Spielfenster::SchriftTabellen() {
  static constexpr int32_t Gross[30] = {0,   11,  22,  32,  43,  53,  63,  74,  83,  87,
                                        97,  108, 119, 136, 148, 159, 171, 183, 195, 205,
                                        214, 223, 233, 250, 260, 269, 280, 291, 302, 313};
  for (int32_t i = 1; i <= 30; ++i) schrift.SchriftGross[i] = Gross[i - 1];
  schrift.SchriftKlein = schrift.SchriftGross;
  for (int32_t i = 1; i <= 11; ++i) schrift.SchriftZiffern[i] = 10 * (i - 1);
  static constexpr int32_t Zeichen[8] = {116, 122, 128, 135, 141, 147, 154, 164};
  for (int32_t i = 12; i <= 19; ++i) schrift.SchriftZiffern[i] = Zeichen[i - 12];
}

namespace {

enum class Streifen { Keiner, Gross, Klein, Ziffern };

struct Glyphe {
  Streifen streifen = Streifen::Keiner;
  int32_t nummer = 0;
};

Glyphe Nachschlagen(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return {Streifen::Gross, c - 64};
  if (c >= 'a' && c <= 'z') return {Streifen::Klein, c - 96};
  if (c >= '0' && c <= '9') return {Streifen::Ziffern, c - 47};
  switch (c) {
    case 196: return {Streifen::Gross, 27};  // Ä
    case 214: return {Streifen::Gross, 28};  // Ö
    case 220: return {Streifen::Gross, 29};  // Ü
    case 228: return {Streifen::Klein, 27};  // ä
    case 246: return {Streifen::Klein, 28};  // ö
    case 252: return {Streifen::Klein, 29};  // ü
    case '@': return {Streifen::Ziffern, 11};
    case ',': return {Streifen::Ziffern, 12};
    case '.': return {Streifen::Ziffern, 13};
    case '-': return {Streifen::Ziffern, 14};
    case ':': return {Streifen::Ziffern, 15};
    case ';': return {Streifen::Ziffern, 16};
    case '_': return {Streifen::Ziffern, 17};
    case '/': return {Streifen::Ziffern, 18};
    default: return {};
  }
}

}  // namespace

void Spielfenster::SchriftAusgabe(int32_t PosX, int32_t PosY, std::string_view txt, int32_t Laenge,
                                  int32_t Start, int32_t OffStY) {
  const dd::RECT zeile{0, 0, win::BildBreite, 20};
  if (!katalog.TextZeile) throw Fehlschlag(dd::DDERR_SURFACELOST, "keine Textzeile");
  Pruefe(katalog.TextZeile->BltColorFill(&zeile, 0), "BltColorFill");

  int32_t stift = 0;
  for (const char zeichen : txt) {
    const uint8_t c = static_cast<uint8_t>(zeichen);
    if (c == ' ') {
      stift += 6;
      continue;
    }
    const Glyphe g = Nachschlagen(c);
    if (g.streifen == Streifen::Keiner) continue;
    const int32_t* tabelle = g.streifen == Streifen::Gross   ? schrift.SchriftGross.data()
                             : g.streifen == Streifen::Klein ? schrift.SchriftKlein.data()
                                                             : schrift.SchriftZiffern.data();
    const int32_t zeilenOffset = g.streifen == Streifen::Gross ? 0 : g.streifen == Streifen::Klein ? 16 : 32;
    const int32_t w = tabelle[g.nummer + 1] - tabelle[g.nummer];
    // Capitals A..Z also copy the next glyph's first column; digits and signs
    // overlap their neighbours by two columns.
    const bool grossBuchstabe = g.streifen == Streifen::Gross && g.nummer <= 26;
    const int32_t breite = grossBuchstabe ? w + 1 : w;
    const int32_t vorschub = g.streifen == Streifen::Ziffern ? w - 2 : w;
    ddBitBltTempTxt(stift, 0, breite, 16, katalog.SchriftBild, tabelle[g.nummer], OffStY + zeilenOffset);
    stift += vorschub;
  }

  // The composed line ends at the text line's right edge: a line longer than
  // 640 pixels is cut there instead of asking for columns the line lacks.
  const int32_t quelle = (Laenge >= 1 && Start != 0) ? Start : 0;
  int32_t breite = (Laenge >= 1 && Start == 0) ? Min(stift, Laenge) : stift;
  breite = Min(breite, win::BildBreite - quelle);
  ddBitBltAlles(PosX, PosY, breite, 16, katalog.TextZeile, quelle, 0);
}
