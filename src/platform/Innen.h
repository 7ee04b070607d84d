// The window layer's own state, shared by its sources and by nothing above
// the platform layer: the window and its focus, the presenter and its
// pacing, the event queue, and the functions that work across them.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bildschirm.h"
#include "platform/Ereignisschlange.h"
#include "platform/Fenster.h"
#include "platform/Fensterzustand.h"
#include "platform/Praesentation.h"

namespace win {

// What the test seams replace: the clock, the event hook, the cursor.
struct Naehte {
  std::function<uint32_t()> uhr;
  std::function<void()> haken;
  std::optional<std::pair<int32_t, int32_t>> cursor;
  int32_t cursorZaehler = 0;
};
// The window object's seams (Fenster::Innen::naehte).
Naehte& Nahtstellen();

// A video driver without a screen (tests, servers): no renderer, no boxes.
bool Kopflos();

// The 4:3 picture inside a w x h area, centred.
SDL_Rect Bildrahmen(int32_t w, int32_t h);

// The picture at the largest whole factor that fits a w x h area, centred
// (w: 0 where not even 1x fits).
SDL_Rect Ganzrahmen(int32_t w, int32_t h);

// Where the picture goes in a w x h area: the whole factor (Ganzrahmen),
// or fitted keeping 4:3 (Bildrahmen) when passend or where 1x does not fit.
SDL_Rect Zielrahmen(int32_t w, int32_t h, bool passend);
// Where the software path puts it in a window surface of that many bytes a
// pixel: as Zielrahmen, but fitted where SDL has to convert the format.
SDL_Rect FlachRahmen(int32_t w, int32_t h, int32_t bytesProPixel, bool passend);

// A window's outer rectangle pulled into the usable areas of the displays
// there are now: onto the one it overlaps most (none: the first), its size
// clamped to that area and to at least kKleinstesFenster, then moved until
// it lies wholly inside.
constexpr int32_t kKleinstesFensterB = 320, kKleinstesFensterH = 240;
SDL_Rect Einpassen(SDL_Rect fenster, const std::vector<SDL_Rect>& nutzbar);
// The usable areas of the displays there are now (0, 0, 640, 480 without any).
std::vector<SDL_Rect> NutzbareFlaechen();

// True while a test or the replay driver runs the clock or the events: then
// nothing waits for the display.
bool Nahtaktiv();

// The window layer's state, in parts of one owner each (see their headers).
// The bases go in reverse: the queue, then the presenter (its textures
// before its renderer), then the window.
struct Fenster::Innen : Fensterzustand, Praesentation, Ereignisschlange {
  Naehte naehte;  // the test seams (Pruefstand.cpp)
  void Anwenden(const Ereignis& e);
  SDL_Rect Rahmen() const;
  // Window coordinates to a whole 640 x 480 pixel, clamped to the screen.
  void ZuBild(int32_t wx, int32_t wy, int32_t& x, int32_t& y) const;
  void Neu(Ereignis::Art art, int32_t code = 0, int32_t shift = 0);
  void Maus(Ereignis::Art art, int32_t wx, int32_t wy, int32_t knopf);
  void Uebersetze(Fenster& f, const SDL_Event& ev);
  // The next translated event of the system's queue, not yet applied.
  bool AusDemSystem(Ereignis& e);
  void TexturenFreigeben();
  // The picture held by a playback (paused, at its end) presented again,
  // with the layer's display over it (Darstellung.cpp).
  void Auffrischen();
  // A new window in the start form (covering the screen for full screen).
  SDL_Window* FensterAnlegen(const std::string& titel) const;
  bool RendererAnlegen(bool nurGpu, const std::string& titel);
  // The renderer, or the plain surface for a software rasteriser; false
  // when neither can be had.
  bool DarstellungWaehlen(const std::string& titel);
  // Where the window goes when it is not full screen.
  SDL_Rect Fensterrahmen(int32_t anzeige) const;
  // The new window with its frame (known only once it is there) pulled
  // wholly into a display's usable area.
  void RahmenEinpassen();
  // Notes the window's size and place while it is a window.
  void FensterMerken();
  // Game controllers (Steuergeraet.cpp): their events, true when ev was one;
  // and the pointer they move, once each time the game lets events run.
  bool Steuergeraet(const SDL_Event& ev);
  void SteuergeraetTakt();
  // The menus without a mouse (Menuefuehrung.cpp): a key pressed (and its
  // repeats), the wheel's steps, a click on the help page's track (true: it
  // paged, the click is taken), a step to the next or previous button.
  void Menuetaste(int32_t vk, int32_t shift);
  void Menuerad(int32_t stufen);
  bool Menueblaettern(int32_t x, int32_t y);
  void Menueschritt(int32_t richtung);
};

// The system's tick count, also while a recording or playback holds the game's.
uint32_t EchteTicks();

// A session's recording or playback (Aufnahme.cpp) at the points where the
// clock, the events and the flips pass; they act only while one runs.
bool MitschnittLaeuft();
bool MitschnittNimmtAuf();
uint32_t MitschnittUhr();
void MitschnittEreignispunkt(bool exklusiv);
// The next event for the game, false when none is due here; the caller applies it.
bool MitschnittHole(Fenster::Innen& in, Ereignis& e);
void MitschnittGeblaettert();

// Starts the game-controller subsystem (pads present are then reported as
// added); the pads' translation state back to its start (tests).
void SteuergeraeteStarten();
void SteuergeraeteZuruecksetzen();
// The pads' new state and any pad plugged in or out, as events in SDL's
// queue; called before the queue is read. SDL's own update on every read
// asks the system for new devices each time (two system calls, about as
// long as a tenth of a frame's composition, on every check for events the
// game makes between frames and in its waits), so while no device is
// present this looks for one only every kSucheAlle ms: a pad plugged in is
// found within that time. While one is, every call updates it.
void SteuergeraeteAbfragen();

}  // namespace win
