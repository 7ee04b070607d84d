// One line of text in the game's bitmap font, laid out exactly as the game
// lays it out, for pictures that show font text (the highscore panel's rank
// numbers, review screens).
#pragma once

#include <string>

#include "Leinwand.h"

namespace kunst {

// First columns of the glyphs in the font sheet: capitals (and the small
// letters in the same places) A..Z Ä Ö Ü, then the end mark; digits 0..9 and
// the signs @ , . - : ; _ /, then the end mark.
extern const int GlyphenBuchstaben[30];
extern const int GlyphenZiffern[19];

// Composes txt (Windows-1252) from the font sheet on a black 640 x 20 line
// with colour-keyed glyph copies, then copies the line colour keyed to
// (x, y) of ziel. stil is the style's first row: 0 or 48. Returns the width
// of the line.
int Textzeile(Bild& ziel, const Bild& schrift, int x, int y, const std::string& txt, int stil);

// UTF-8 to Windows-1252 for the characters the font knows.
std::string Nach1252(const std::string& utf8);

}  // namespace kunst
