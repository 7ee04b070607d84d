// The presenter and its pacing: the renderer and its textures, or the plain
// window surface for a software rasteriser, the rows last sent, the deadline
// of the next present and the count that tells vsync that does not pace.
// Made when the window is shown (Fenster.cpp), used and kept by the present
// (Darstellung.cpp).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Fensterzustand.h"

namespace win {

struct Praesentation {
  using Textur = std::unique_ptr<SDL_Texture, SdlLoeschen<SDL_Texture, SDL_DestroyTexture>>;
  struct DateiSchliessen {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // Declared before its textures, so that they go first.
  std::unique_ptr<SDL_Renderer, SdlLoeschen<SDL_Renderer, SDL_DestroyRenderer>> renderer;
  Textur bild;                         // 640 x 480 RGB565, streaming, nearest
  Textur zwischen;                     // whole-factor enlargement, linear when drawn
  int32_t zwischenFaktor = 0;
  bool vsync = false;
  void (*glFinish)() = nullptr;        // the renderer's OpenGL glFinish, if it has one
  // Software rasteriser behind the renderer: no renderer, the picture goes
  // into the window's own surface, enlarged by a whole factor.
  bool flach = false;
  // In the browser where WebGL is a real GPU: no renderer, the page's own
  // WebGL present takes the 16-bit frame as it is (web/Glbild.h).
  bool glbild = false;
  std::vector<uint32_t> farben;        // RGB565 -> the window surface's pixel value
  uint32_t farbenFormat = 0;           // the pixel format farben was made for
  // The picture at 1x in the window's format, for stretching it to a size
  // that is no whole factor (passend, or a window smaller than the picture).
  std::unique_ptr<SDL_Surface, SdlLoeschen<SDL_Surface, SDL_FreeSurface>> umgesetzt;
  // The picture last sent to the surface, to send only the rows that changed;
  // the whole picture after a new surface or an expose (ganzNeu).
  std::vector<uint16_t> letztesBild;
  SDL_Surface* letzteFlaeche = nullptr;  // the window's own (SDL's), only compared
  int32_t letzteBreite = 0, letzteHoehe = 0;
  bool ganzNeu = true;
  bool gestreckt = false;  // the last frame went through the stretch (Gestreckt), not a whole factor
  std::vector<SDL_Rect> geaendert;     // what the next present sends
  std::chrono::steady_clock::time_point frist{};  // when the next present is due
  std::chrono::steady_clock::time_point letzteDarstellung{};
  // Presents with vsync counted, and their intervals added up, over the
  // second now running (to tell vsync that does not pace to the display).
  int32_t vsyncZahl = 0;
  std::chrono::steady_clock::duration vsyncSumme{};
  std::unique_ptr<std::FILE, DateiSchliessen> protokoll;  // QUORVANE_DARSTELLUNGSPROTOKOLL: one line per present
  bool protokollGeprueft = false;
  bool bildSichern = false;  // F12: the next presented frame goes to a PNG (Bildschuss.h)
  std::vector<uint16_t> gehaltenesBild;  // a playback's last frame, to show while it stands
  std::vector<uint16_t> einblendBild;  // the frame with the layer's display over it (Einblendung.h)
};

}  // namespace win
