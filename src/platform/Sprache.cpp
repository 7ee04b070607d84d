// The language of this run, and the locale's.
#include "platform/Sprache.h"

#include <atomic>
#include <cstdlib>

namespace win {

namespace {
std::atomic<Sprache> gSprache{Sprache::Deutsch};
}  // namespace

Sprache SpracheDesGebiets(std::string_view gebiet) {
  // language[_territory][.codeset][@modifier]
  const std::string_view sprache = gebiet.substr(0, gebiet.find_first_of("_.@"));
  if (sprache.empty() || sprache == "C" || sprache == "POSIX" || sprache == "de") return Sprache::Deutsch;
  return Sprache::Englisch;
}

Sprache SpracheDerUmgebung() {
#ifdef __EMSCRIPTEN__
  // The browser's environment is emscripten's own (LANG=en_US.UTF-8 whatever
  // the browser's language): the page gives the language it chose
  // (--sprache, web/sprache.js), and German is the game's own.
  return Sprache::Deutsch;
#else
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* wert = std::getenv(name); wert && *wert) return SpracheDesGebiets(wert);
  return Sprache::Deutsch;
#endif
}

Sprache AktuelleSprache() { return gSprache.load(std::memory_order_relaxed); }
void SetzeSprache(Sprache s) { gSprache.store(s, std::memory_order_relaxed); }

}  // namespace win
