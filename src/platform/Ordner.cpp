// The program's folder and the folder for the files the game writes.
#include "platform/Ordner.h"

#include <SDL.h>

#include <cstdlib>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace win {

namespace {

std::string OhneSchraegstrich(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

#ifndef _WIN32
bool Beschreibbar(const std::string& ordner) { return !ordner.empty() && access(ordner.c_str(), W_OK | X_OK) == 0; }

// Makes the folder and the folders above it that are missing (for the
// user's own files only: 0700).
bool Anlegen(const std::string& ordner) {
  for (size_t i = 1; i <= ordner.size(); ++i) {
    if (i < ordner.size() && ordner[i] != '/') continue;
    const std::string teil = ordner.substr(0, i);
    if (mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
#endif

}  // namespace

std::string ProgrammOrdner() {
  static const std::string ordner = [] {
    std::string s = ".";
    if (char* p = SDL_GetBasePath()) {
      s = OhneSchraegstrich(p);
      SDL_free(p);
    }
    return s;
  }();
  return ordner;
}

#ifndef _WIN32
std::string DatenOrdnerAus(const std::string& programm, const char* xdg, const char* home) {
  if (Beschreibbar(programm)) return programm;
  // The user's data folder by the XDG rules: $XDG_DATA_HOME, or
  // $HOME/.local/share when that is unset, empty or not an absolute path.
  std::string basis;
  if (xdg && xdg[0] == '/') {
    basis = xdg;
  } else if (home && home[0] == '/') {
    basis = OhneSchraegstrich(home) + "/.local/share";
  }
  if (!basis.empty()) {
    std::string eigen = OhneSchraegstrich(basis) + "/quorvane";
    if (Anlegen(eigen) && Beschreibbar(eigen)) return eigen;
  }
  // No folder takes the file: the program's folder, where a table that is
  // there can still be read; saving then fails and the game keeps the table
  // in memory.
  return programm;
}
#endif

std::string DatenOrdner() {
#ifdef __EMSCRIPTEN__
  return "/spielstand";  // the browser's storage, mounted by the page before the game starts
#endif
  static const std::string ordner = [] {
#ifndef _WIN32
    return DatenOrdnerAus(ProgrammOrdner(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#else
    return ProgrammOrdner();
#endif
  }();
  return ordner;
}

}  // namespace win
