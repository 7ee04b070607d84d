// The program's folder and the folder for the files the game writes.
#include "platform/Ordner.h"

#include <SDL.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace win {

std::string ProgrammOrdner() {
  static const std::string ordner = [] {
    std::string s = ".";
    if (char* p = SDL_GetBasePath()) {
      s = p;
      SDL_free(p);
      while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    }
    return s;
  }();
  return ordner;
}

std::string DatenOrdner() {
  static const std::string ordner = [] {
    const std::string programm = ProgrammOrdner();
#ifndef _WIN32
    if (access(programm.c_str(), W_OK) == 0) return programm;
#else
    return programm;
#endif
    std::string s = programm;
    if (char* p = SDL_GetPrefPath("", "quorvane")) {
      s = p;
      SDL_free(p);
      while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    }
    return s;
  }();
  return ordner;
}

}  // namespace win
