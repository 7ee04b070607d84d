// The language the player sees: German, the game's own, or English. It
// chooses the set of pictures that carry words and the texts the program
// writes or shows; no rule of the game reads it.
#pragma once

#include <optional>
#include <string_view>

namespace win {

enum class Sprache { Deutsch, Englisch };

// "de" or "en"; nullopt for anything else.
inline std::optional<Sprache> SpracheAusName(std::string_view name) {
  if (name == "de") return Sprache::Deutsch;
  if (name == "en") return Sprache::Englisch;
  return std::nullopt;
}
inline const char* SprachName(Sprache s) { return s == Sprache::Englisch ? "en" : "de"; }

// The language of a locale name (the value of LC_ALL, LC_MESSAGES or LANG):
// German for a German one, for C, C.UTF-8 and POSIX and for an empty one,
// English for every other language.
Sprache SpracheDesGebiets(std::string_view gebiet);
// The locale's language: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides, as it does for every program.
Sprache SpracheDerUmgebung();

// The language of this run (German until it is set).
Sprache AktuelleSprache();
void SetzeSprache(Sprache s);
// The text in the language of this run.
inline const char* Text(const char* de, const char* en) { return AktuelleSprache() == Sprache::Englisch ? en : de; }

}  // namespace win
