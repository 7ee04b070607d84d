/*
 * Sets a line of text by copying glyph columns from a font sheet. Each character selects an entry
 * in a table of start columns, and the difference between neighbours gives its width. The glyphs
 * gather on a scratch line, which then goes to the target whole; UTF-8 text with umlauts must be
 * converted first.
 */
#include "Textzeile.h"

#include <algorithm>

namespace kunst {

const int GlyphenBuchstaben[30] = {0,   11,  22,  32,  43,  53,  63,  74,  83,  87,  97,  108, 119, 136, 148,
                                   159, 171, 183, 195, 205, 214, 223, 233, 250, 260, 269, 280, 291, 302, 313};
const int GlyphenZiffern[19] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 116, 122, 128, 135, 141, 147, 154, 164};

int Textzeile(Bild& ziel, const Bild& schrift, int px, int py, const std::string& txt, int stil) {
  Bild zeile(640, 20);
  int stift = 0;
  for (const unsigned char c : txt) {
    if (c == ' ') {
      stift += 6;
      continue;
    }
    int g = 0, streifen = 0;
    bool gross = false;
    if (c >= 'A' && c <= 'Z') {
      g = c - 64;
      gross = true;
    } else if (c >= 'a' && c <= 'z') {
      g = c - 96;
      streifen = 16;
    } else if (c == 196 || c == 214 || c == 220) {
      g = c == 196 ? 27 : c == 214 ? 28 : 29;
    } else if (c == 228 || c == 246 || c == 252) {
      g = c == 228 ? 27 : c == 246 ? 28 : 29;
      streifen = 16;
    } else if (c >= '0' && c <= '9') {
      g = c - 47;
      streifen = 32;
    } else {
      const std::string zeichen = "@,.-:;_/";
      const auto k = zeichen.find(char(c));
      if (k == std::string::npos) continue;  // the font does not know it
      g = int(k) + 11;
      streifen = 32;
    }
    const int* tab = streifen == 32 ? GlyphenZiffern : GlyphenBuchstaben;
    // g counts from 1, so tab[g - 1] starts the glyph and tab[g] ends it: 'A' gives 11 - 0 = 11
    // columns.
    const int w = tab[g] - tab[g - 1];
    // Capitals A..Z copy one column more than their span; digits and signs
    // advance two columns less.
    Kopiere(zeile, stift, 0, schrift, tab[g - 1], stil + streifen, gross ? w + 1 : w, 16, true);
    stift += streifen == 32 ? w - 2 : w;
  }
  // The copy stops at the scratch line's 640 columns, but the returned width is not cut.
  Kopiere(ziel, px, py, zeile, 0, 0, std::min(stift, 640), 16, true);
  return stift;
}

std::string Nach1252(const std::string& s) {
  std::string t;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = s[i];
    if (c == 0xC3 && i + 1 < s.size()) {
      // "Ä" is C3 84, and 0x84 + 0x40 = 0xC4, code 196. Other bytes from 0x80 up are dropped.
      t += char(static_cast<unsigned char>(s[++i]) + 0x40);  // U+00C0..U+00FF
    } else if (c < 0x80) {
      t += char(c);
    }
  }
  return t;
}

}  // namespace kunst
