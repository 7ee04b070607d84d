// libFuzzer target: the parts of a world-table request the server reads
// itself (src/server/Anfrage.h): paging parameters, the name field, a
// recording's address, the worker's answer, and text escaped for the page.
// The input is split at its first two zero bytes into those pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Anfrage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string alles(reinterpret_cast<const char*>(daten), groesse);
  const size_t a = alles.find('\0'), b = a == std::string::npos ? a : alles.find('\0', a + 1);
  const std::string eins = alles.substr(0, a);
  const std::string zwei = a == std::string::npos ? "" : alles.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  const std::string drei = b == std::string::npos ? "" : alles.substr(b + 1);

  if (const auto blatt = rl::BlattLesen(&eins, zwei.empty() ? nullptr : &zwei)) {
    if (blatt->seite < 1 || blatt->seite > 1000000000 || blatt->proSeite < 1 || blatt->proSeite > 200) std::abort();
  }
  if (rl::NameVorpruefen(eins) && eins.size() > 32) std::abort();
  if (const auto hash = rl::AufnahmePfad(eins)) {
    if (hash->size() != 64 || eins != *hash + ".txt") std::abort();
  }
  for (const std::string* s : {&eins, &zwei, &drei}) {
    const std::string html = rl::HtmlText(*s);
    if (html.find_first_of("<>\"'") != std::string::npos) std::abort();
  }
  if (const auto befund = rl::BefundLesen(drei.empty() ? alles : drei)) {
    if (befund->fehler.empty() == befund->runden.empty()) std::abort();
    for (size_t i = 0; i < befund->runden.size(); ++i)
      if (befund->runden[i].runde != int32_t(i) + 1 || !rl::NameVorpruefen(befund->runden[i].name)) std::abort();
  }
  return 0;
}
