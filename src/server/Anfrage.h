// The parts of a request the server reads itself (cpp-httplib splits the
// request and its form): the table's paging, the name field's first check,
// a recording's address, and the worker's answer. The libFuzzer target
// fuzz_anfrage feeds these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Datenbank.h"

namespace rl {

struct Blatt {
  int64_t seite = 1, proSeite = 50;
};
// ?seite=&pro_seite= as given (either may be missing): whole numbers,
// seite from 1 to 10^9, pro_seite from 1 to 200; nullopt for anything else.
std::optional<Blatt> BlattLesen(const std::string* seite, const std::string* proSeite);

// The name field before the worker's exact check against the game's font:
// valid UTF-8 of at most eight characters.
bool NameVorpruefen(const std::string& utf8);

// "<64 lowercase hex digits>.txt" -> the hash.
std::optional<std::string> AufnahmePfad(const std::string& datei);

// The worker's answer (one JSON object on its stdout).
struct Befund {
  std::string fehler;  // not empty: the recording was refused for this reason
  std::string sitzung;
  std::vector<Runde> runden;
};
// nullopt: not an answer the worker gives (it broke).
std::optional<Befund> BefundLesen(const std::string& json);

// Text for HTML, every character that could open markup escaped.
std::string HtmlText(const std::string& s);

}  // namespace rl
