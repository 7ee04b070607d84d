// The window and its focus: the SDL window, full screen or a window, the
// form it was made in and what the window system last said about focus and
// visibility. Written by the window's own code (Fenster.cpp) and by the
// events that report them (Ereignisse.cpp); read by everything else.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/Fenster.h"

namespace win {

// Destroys an SDL object while the video system that made it runs; once the
// system has quit, it has destroyed its windows, renderers and textures.
template <class T, void (*Zerstoere)(T*)>
struct SdlLoeschen {
  void operator()(T* p) const {
    if (SDL_WasInit(SDL_INIT_VIDEO)) Zerstoere(p);
  }
};

struct Fensterzustand {
  std::unique_ptr<SDL_Window, SdlLoeschen<SDL_Window, SDL_DestroyWindow>> fenster;
  bool vollbild = true;
  Fensterform form;        // the start form; its window size and place follow the window
  bool fokus = true;       // never told otherwise: focused
  bool verborgen = false;  // hidden or minimised
  bool altEnterUnten = false;  // the Return key of an Alt+Enter is still down
};

}  // namespace win
