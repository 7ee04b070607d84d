// The page's own present where the browser's WebGL is a real GPU: the
// 16-bit frame goes up as it is, into a 640 x 480 texture of RGB565 (WebGL 1
// takes that format; SDL's renderer has none and widens every frame to 32
// bits on the CPU first), and one quad draws it, nearest neighbour, onto the
// game's canvas. Only in the browser build.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace win::web {

// A WebGL context on the game's canvas with the RGB565 texture and the quad;
// false where the canvas gives no WebGL or the texture is refused (a context
// made then stays on the canvas, and SDL's renderer takes it over).
bool GlbildAnlegen();
// Rows von..bis-1 of the frame uploaded (the whole frame after a new or a
// restored context) and the texture drawn at ziel of the canvas (SDL's
// coordinates, top left); nothing at all when no row changed, the canvas
// keeps showing it. While the browser has taken the context away this
// draws nothing and is no failure: the context is rebuilt when it comes
// back. False when it came back and the texture could not be made again.
bool GlbildZeigen(const uint16_t* pixel, int32_t abstand, int32_t von, int32_t bis, const SDL_Rect& ziel);
// Lets go of the texture, the quad and the shaders (the context stays with
// the canvas, which a later GlbildAnlegen takes up again).
void GlbildFreigeben();

}  // namespace win::web
