// The browser's side of the world table: the page sends (web/seite.js, with
// fetch, when the player has switched it on and the page is served by the
// table's server); here the recording of each finished round is handed to
// it.
#include <emscripten.h>

#include "platform/Rangliste.h"

// clang-format off
EM_JS(void, quorvane_runde_fertig, (const char* text, int laenge), {
  if (Module['rundeFertig']) Module['rundeFertig'](UTF8ToString(text, laenge));
});
// clang-format on

namespace win::rangliste {

void Starten(const std::string&) {}

void Abgeben(std::string aufnahme) { quorvane_runde_fertig(aufnahme.c_str(), int(aufnahme.size())); }

void Beenden() {}

}  // namespace win::rangliste
