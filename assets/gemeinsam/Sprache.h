// The languages of the pictures that carry words: German, the game's own,
// and English. Both are drawn by the same code at the same sizes and
// places; only the words differ, and each English text has to fit the space
// its German one has.
#pragma once

#include <stdexcept>
#include <string>

namespace kunst {

enum class Sprache { Deutsch, Englisch };

// The folder, inside a tool's output folder, of the English twins (same
// file names as the German pictures).
inline constexpr const char* EnglischOrdner = "en";

// The text of the language: de in German, en in English.
inline const char* Wort(Sprache s, const char* de, const char* en) { return s == Sprache::Englisch ? en : de; }

// Stops the tool when a text is wider than the space its picture leaves
// for it: a picture with a cut or overlapping word is never written.
inline void Passt(const std::string& text, double breite, double platz) {
  if (breite > platz)
    throw std::logic_error("\"" + text + "\" is " + std::to_string(breite) + " px wide, its space " +
                           std::to_string(platz) + " px");
}

}  // namespace kunst
