// The game's one window: full screen (desktop size, the 640 x 480 picture
// scaled with its 4:3 aspect kept) or, after Alt+Enter, a window. Its events
// are delivered only when the game lets pending events run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Ereignisse.h"

namespace win {

// How the window starts, and what is remembered of it: full screen or a
// window, the window's size and position (desktop pixels).
struct Fensterform {
  bool vollbild = true;
  int32_t skalierung = 0;  // the window's scale; 0: 2x where the desktop has room with a frame, else 1x
  // The window's last size and place; 0 x 0: from the scale, centred.
  int32_t x = 0, y = 0, breite = 0, hoehe = 0;
  bool platzBekannt = false;  // x, y hold a place (the window's outer corner, its frame included)
  // The picture at the largest whole factor that fits, centred on black;
  // passend: fitted to the window with its 4:3 kept.
  bool passend = false;
  int32_t anzeige = 0;  // the display full screen goes to (the window's last)
  bool maximiert = false;  // the window maximised; x, y, breite, hoehe are then its size before
};

// True when the renderer SDL picked, or the OpenGL driver behind it, draws
// in software (Mesa's llvmpipe, softpipe and swrast, SDL's own software
// renderer, Microsoft's Basic Render Driver and GDI Generic): the window
// then presents through its plain surface instead.
bool Softwareraster(std::string_view renderer, std::string_view glRenderer);

class Fenster {
 public:
  static Fenster& Instanz();
  // How the window is created by the next Zeige (before the first one).
  void Vorgabe(const Fensterform& form);
  // The form to remember: full screen or not, and the window's size and
  // place as it last was in a window (noted from the window now).
  Fensterform Form();
  // Creates and shows the window (and its renderer) in the given form; false
  // without a display.
  bool Zeige(const std::string& titel);
  bool Sichtbar() const;
  // Full screen (true) or windowed.
  void Vollbild(bool an);
  // Shows a 640 x 480 RGB565 picture (pitch in pixels), scaled, paced to the
  // display's refresh.
  bool Praesentiere(const uint16_t* pixel, int32_t abstand);
  // The exclusive mode counts as held: shown, not minimised, focused (or never
  // told otherwise).
  bool Exklusiv() const;
  // Takes the next pending event; false when none is left.
  bool HoleEreignis(Ereignis& e);
  void Schliesse();
  // Called once each time the game lets pending events run, before the
  // events are taken: runs the test hook; without the focus (and without a
  // hook) it waits up to 10 ms for an event instead of spinning.
  void Ereignispunkt();
  // True while the window is full screen (Alt+Enter toggles it).
  bool IstVollbild() const;
  bool CursorSichtbar() const;
  // True while the window presents through its plain surface (a software
  // rasteriser behind the renderer).
  bool Flach() const;
  // The system's id of the window (0 without a window), for tests that post
  // system events to it.
  uint32_t SystemId() const;

  ~Fenster();
  Fenster(const Fenster&) = delete;
  Fenster& operator=(const Fenster&) = delete;

  struct Innen;
  Innen& innen() { return *innen_; }
  const Innen& innen() const { return *innen_; }

 private:
  Fenster();
  std::unique_ptr<Innen> innen_;  // the window layer's state (platform/Innen.h)
};

}  // namespace win
