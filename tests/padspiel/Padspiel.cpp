// The whole game in a real window, played by a virtual game controller from
// a script, to see and screenshot what a pad does without a device:
//
//   quorvane_padspiel SKRIPT [options of the game]
//
// Each script line: milliseconds since the start, then `knopf NAME 1|0`
// (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown,
// dpleft, dpright), `achse NAME WERT` (leftx, lefty, ... -32768..32767),
// `stecken` (plug in another pad; later lines drive it) or `ziehen` (unplug
// the newest). The first pad is plugged in when the window is up.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VirtuellesPad.h"
#include "app/Optionen.h"
#include "app/Spielfenster.h"
#include "platform/DirectSound.h"
#include "platform/Fenster.h"
#include "platform/Pruefstand.h"

namespace {

struct Schritt {
  uint32_t ms;
  std::string art, name;
  int wert = 0;
};

std::vector<SDL_Joystick*> g_pads;

void Stecken() {
  if (SDL_Joystick* j = PadStecken("Padspiel")) g_pads.push_back(j);
  std::cerr << "padspiel: pad " << g_pads.size() << " plugged in" << std::endl;
}

void Ziehen() {
  if (g_pads.empty()) return;
  PadZiehen(g_pads.back());
  g_pads.pop_back();
  std::cerr << "padspiel: pad unplugged" << std::endl;
}

void Ausfuehren(const Schritt& s) {
  if (s.art == "stecken") return Stecken();
  if (s.art == "ziehen") return Ziehen();
  if (g_pads.empty()) return;
  SDL_Joystick* j = g_pads.back();
  if (s.art == "knopf") {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(s.name.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(j, b, uint8_t(s.wert));
  } else if (s.art == "achse") {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(s.name.c_str());
    if (a != SDL_CONTROLLER_AXIS_INVALID) SDL_JoystickSetVirtualAxis(j, a, int16_t(s.wert));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: quorvane_padspiel SKRIPT [options of the game]" << std::endl;
    return 2;
  }
  std::ifstream datei(argv[1]);
  std::vector<Schritt> skript;
  for (std::string zeile; std::getline(datei, zeile);) {
    std::istringstream z(zeile);
    Schritt s;
    if (!(z >> s.ms >> s.art)) continue;
    z >> s.name >> s.wert;
    skript.push_back(s);
  }
  const Optionen optionen = LiesOptionen(argc - 1, argv + 1);
  if (!optionen.fehler.empty()) {
    std::cerr << "padspiel: " << optionen.fehler << std::endl;
    return 2;
  }
  win::Fensterform form;
  if (optionen.vollbild) form.vollbild = *optionen.vollbild;
  form.skalierung = optionen.skalierung;
  win::Fenster::Instanz().Vorgabe(form);
  ds::OhneGeraet(optionen.stumm);

  size_t naechster = 0;
  uint32_t start = 0;
  win::SetzeEreignisHaken([&] {
    if (start == 0) {
      start = SDL_GetTicks();
      Stecken();
    }
    while (naechster < skript.size() && SDL_GetTicks() - start >= skript[naechster].ms) Ausfuehren(skript[naechster++]);
  });
  auto spiel = std::make_unique<Spielfenster>();
  try {
    spiel->Form_Load();
    spiel->Leerlauf();
  } catch (const ProgrammEnde& ende) {
    std::cerr << "padspiel: ended with status " << ende.status << std::endl;
    return ende.status;
  }
  return 0;
}
