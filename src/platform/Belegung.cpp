// The round's bindings: parsed from the settings' taste_ lines by SDL's key
// and pad button names, and applied to each key on its way to the game.
#include "platform/Belegung.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "platform/Ereignisse.h"
#include "platform/Protokoll.h"

namespace win {

namespace {

struct Aktion {
  int32_t taste = 0;                 // the game's key of the action
  std::vector<SDL_Keycode> tasten;   // bound keys; empty: the usual one
  int32_t knopf = -1;                // bound pad button
};

struct Belegung {
  std::array<Aktion, std::size(kTastenSchluessel)> aktionen{};
  std::map<SDL_Keycode, int32_t> unten;  // keys held down and the code each gave
  Belegung() {
    for (size_t i = 0; i < aktionen.size(); ++i) aktionen[i].taste = kTastenSchluessel[i].second;
  }
};

Belegung& B() {
  static Belegung b;
  return b;
}

// Keys that mean something else everywhere: never bound.
bool Vergeben(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_PAGEUP: case SDLK_PAGEDOWN:
    case SDLK_F10: case SDLK_F11: case SDLK_F12:
      return true;
    default:
      return false;
  }
}
// Pad buttons with a meaning of their own: Back (with Start: quit), Guide
// (the system's), the shoulders (volume).
bool Vergeben(SDL_GameControllerButton b) {
  return b == SDL_CONTROLLER_BUTTON_BACK || b == SDL_CONTROLLER_BUTTON_GUIDE ||
         b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER || b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
}

std::string_view Gestutzt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The action that has the game's key taste.
Aktion* AktionMit(int32_t taste) {
  for (Aktion& a : B().aktionen)
    if (a.taste == taste) return &a;
  return nullptr;
}

}  // namespace

void SetzeBelegung(const std::vector<Tastenzeile>& zeilen, const std::string& pfad) {
  Belegung& b = B();
  for (Aktion& a : b.aktionen) {
    a.tasten.clear();
    a.knopf = -1;
  }
  struct Gebunden {
    SDL_Keycode taste;
    const Tastenzeile* zeile;
  };
  std::vector<Gebunden> alle;
  for (const Tastenzeile& z : zeilen) {
    Aktion* a = nullptr;
    for (size_t i = 0; i < b.aktionen.size(); ++i)
      if (z.schluessel == kTastenSchluessel[i].first) a = &b.aktionen[i];
    if (!a) continue;
    const auto melde = [&](std::string_view name, const std::string& grund) {
      std::string zeile = "Einstellungen " + pfad + ", Zeile " + std::to_string(z.zeile) + ": ";
      zeile += z.schluessel + " '";
      zeile += std::string(name) + "' abgelehnt (" + grund + ")";
      Protokoll(zeile);
    };
    std::string_view rest = z.wert;
    while (!rest.empty()) {
      const size_t komma = rest.find(',');
      const std::string name(Gestutzt(rest.substr(0, komma)));
      rest = komma == std::string_view::npos ? std::string_view() : rest.substr(komma + 1);
      if (name.empty()) continue;
      if (name.starts_with("Pad ") || name.starts_with("pad ")) {
        const SDL_GameControllerButton k = SDL_GameControllerGetButtonFromString(name.substr(4).c_str());
        if (k == SDL_CONTROLLER_BUTTON_INVALID) melde(name, "kein Knopf eines Gamepads");
        else if (Vergeben(k)) melde(name, "hat eine andere Bedeutung");
        else if (a->knopf >= 0) melde(name, "nur ein Knopf");
        else a->knopf = k;
        continue;
      }
      const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
      const bool doppelt = std::any_of(alle.begin(), alle.end(), [&](const Gebunden& g) { return g.taste == k; });
      if (k == SDLK_UNKNOWN) melde(name, "keine Taste");
      else if (Vergeben(k)) melde(name, "hat eine andere Bedeutung");
      else if (doppelt) melde(name, "schon belegt");
      else if (a->tasten.size() >= 2) melde(name, "höchstens zwei Tasten");
      else {
        a->tasten.push_back(k);
        alle.push_back({k, &z});
      }
    }
  }
  // A key that is still an unbound action's usual key would mean two things.
  for (const Gebunden& g : alle) {
    const Aktion* ueblich = AktionMit(Tastencode(g.taste, SDL_GetScancodeFromKey(g.taste)));
    if (!ueblich || !ueblich->tasten.empty()) continue;
    for (Aktion& a : b.aktionen) {
      if (&a == ueblich || std::find(a.tasten.begin(), a.tasten.end(), g.taste) == a.tasten.end()) continue;
      std::erase(a.tasten, g.taste);
      Protokoll("Einstellungen " + pfad + ", Zeile " + std::to_string(g.zeile->zeile) + ": " + g.zeile->schluessel +
                " '" + SDL_GetKeyName(g.taste) + "' abgelehnt (die übliche Taste einer anderen Aktion)");
    }
  }
}

int32_t BelegteTaste(int32_t systemKeycode, int32_t systemScancode, bool unten, bool runde) {
  Belegung& b = B();
  if (!unten) {
    if (const auto it = b.unten.find(systemKeycode); it != b.unten.end()) {
      const int32_t code = it->second;
      b.unten.erase(it);
      return code;
    }
  }
  int32_t code = Tastencode(systemKeycode, systemScancode);
  if (runde) {
    for (const Aktion& a : b.aktionen)
      if (std::find(a.tasten.begin(), a.tasten.end(), systemKeycode) != a.tasten.end()) code = a.taste;
    // An action's usual key, bound away, means nothing in a round.
    if (const Aktion* a = AktionMit(code);
        a && !a->tasten.empty() && std::find(a->tasten.begin(), a->tasten.end(), systemKeycode) == a->tasten.end())
      code = 0;
  }
  if (unten) b.unten[systemKeycode] = code;
  return code;
}

int32_t RundenKnopf(int32_t taste) {
  const Aktion* a = AktionMit(taste);
  return a ? a->knopf : -1;
}

}  // namespace win
