// A game controller of SDL's virtual joystick driver (no device needed), for
// the tests and the pad-played game: plugged in by PadStecken, which returns
// the joystick to set its buttons and axes on, and out by PadZiehen.
#pragma once

#include <SDL.h>

inline SDL_Joystick* PadStecken(const char* name) {
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.name = name;
  const int index = SDL_JoystickAttachVirtualEx(&d);
  return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

inline void PadZiehen(SDL_Joystick* j) {
  if (!j) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  SDL_JoystickClose(j);
}
