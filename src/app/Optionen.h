// The command line: a table of the options the program takes, read into one
// struct. An unknown option, a missing or bad value ends the reading with a
// one-line error (the program then exits with status 2).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Sprache.h"

struct Optionen {
  bool hilfe = false;                 // --help: print the usage, exit 0
  bool version = false;               // --version
  std::optional<bool> vollbild;       // --vollbild (true) / --fenster (false); unset: the settings decide
  bool stumm = false;                 // --stumm: no sound device opened at all
  int skalierung = 0;                 // --skalierung N: the window's scale (0: unset)
  std::optional<bool> passend;        // --skalierung passend / ganz: the picture fitted or at a whole factor
  std::string aufnahme;               // --aufnahme DATEI: record the session into DATEI
  std::string wiedergabe;             // --wiedergabe DATEI: play the recording in DATEI back
  std::string rangliste;              // --rangliste URL: send the rounds to the world table at URL
  std::optional<win::Sprache> sprache;  // --sprache de|en; unset: the settings, else the locale decide
  std::string fehler;                 // non-empty: the one-line error; nothing else is valid then
};

// The arguments after the program's name.
Optionen LiesOptionen(std::span<const std::string_view> argumente);
Optionen LiesOptionen(int argc, char** argv);

// The usage text (--help) in the language, built from the same table the
// reader uses.
std::string Hilfetext(win::Sprache sprache);
std::string Versionstext();
