// The display operations the game uses, in the shape of the old full-screen
// surface API: surfaces, rectangle copies with a source colour key, fills,
// per-pixel access under a lock, a flipping chain and the test/restore cycle
// after a lost exclusive mode. Implemented over SDL2; nothing above this layer
// includes an SDL header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace win { class Fenster; }

namespace dd {

using HRESULT = int32_t;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<int32_t>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<int32_t>(0x80070057u);
constexpr HRESULT DDERR_INVALIDRECT = static_cast<int32_t>(0x88760096u);
constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<int32_t>(0x88760082u);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<int32_t>(0x887600E1u);
constexpr HRESULT DDERR_NOTFOUND = static_cast<int32_t>(0x887600FFu);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<int32_t>(0x887602ACu);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<int32_t>(0x887601AEu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<int32_t>(0x887601C2u);
constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<int32_t>(0x88760230u);

// Cooperative levels.
constexpr uint32_t DDSCL_FULLSCREEN = 1;
constexpr uint32_t DDSCL_NORMAL = 8;
constexpr uint32_t DDSCL_EXCLUSIVE = 16;
constexpr uint32_t DDSCL_ALLOWMODEX = 64;
// Surface descriptions.
constexpr uint32_t DDSD_CAPS = 1;
constexpr uint32_t DDSD_BACKBUFFERCOUNT = 32;
constexpr uint32_t DDSCAPS_BACKBUFFER = 4;
constexpr uint32_t DDSCAPS_COMPLEX = 8;
constexpr uint32_t DDSCAPS_FLIP = 16;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 64;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 512;
// Copies, flips, locks, colour keys.
constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0;
constexpr uint32_t DDBLTFAST_SRCCOLORKEY = 1;
constexpr uint32_t DDBLTFAST_WAIT = 16;
constexpr uint32_t DDFLIP_WAIT = 1;
constexpr uint32_t DDLOCK_READONLY = 16;
constexpr uint32_t DDLOCK_WRITEONLY = 32;
constexpr uint32_t DDCKEY_SRCBLT = 8;

// Left, top, right, bottom; right and bottom exclusive.
struct RECT {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DDSURFACEDESC2 {
  uint32_t dwFlags = 0;
  uint32_t dwCaps = 0;
  uint32_t dwBackBufferCount = 0;
};

// One record of the blit log: every copy, fill, pixel write and flip a frame
// makes, when a test has switched the log on.
struct BlitEintrag {
  enum class Art { Kopie, Fuellung, Pixel, Flip };
  Art art = Art::Kopie;
  std::string ziel;    // name of the target surface ("BackBuffer", "temptxt.bmp", ...)
  std::string quelle;  // name of the source surface for copies
  int32_t x = 0, y = 0, w = 0, h = 0;  // target position and size (w = h = 1 for a pixel)
  int32_t qx = 0, qy = 0;              // source position for copies
  bool schluessel = false;             // copy with source colour key
  uint32_t wert = 0;                   // fill value or pixel value
};

// Switches the blit log on (a vector to append to) or off (nullptr).
void BlitProtokoll(std::vector<BlitEintrag>* log);

// Test seam: called after every successful Flip (nullptr: none). The replay
// driver ends a frame there without logging every copy.
void SetzeFlipHaken(std::function<void()> haken);
// Replays that need no picture (the world table's verification): copies,
// fills and pixel writes check their arguments and answer as always, but
// leave the pixels alone. No rule of the game reads a pixel back, so the
// game's state is the same.
void OhneBildinhalt(bool an);

// The copier BltFast uses once a copy has passed all its checks: our own (the
// default), or SDL's SDL_BlitSurface with an SDL colour key, without or with
// RLE acceleration, for benchmarks and tests that compare the two. SDL knows
// single key values only: a key range of more than one value, and a copy
// within one surface, always take our own. The checks and failures of
// BltFast are the same with every choice.
enum class Blitter { Eigen, SDL, SDL_RLE };
void BlitterWahl(Blitter b);

// Test seam: our copier's AVX2 build, used where the processor has it
// (true, the default), or the baseline build everywhere (false), so that
// tests prove both.
void BreiteZuege(bool erlaubt);

// A 16-bit RGB565 surface. Black is pixel value 0.
class Surface {
 public:
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Copies src's rectangle r to (x, y). Fails (copies nothing) when the
  // rectangle is empty or reaches outside src, when the destination rectangle
  // reaches outside this surface, when either surface is lost or locked, or
  // when src is null. With DDBLTFAST_SRCCOLORKEY, src pixels inside src's
  // colour-key range are skipped.
  HRESULT BltFast(int32_t x, int32_t y, const Surface* src, const RECT& r, uint32_t flags);
  // Fills r (nullptr: the whole surface) with the raw pixel value.
  HRESULT BltColorFill(const RECT* r, uint32_t value);
  HRESULT SetColorKey(uint32_t flags, uint32_t low, uint32_t high);
  // Between Lock and Unlock the pixels may be read or written one by one.
  HRESULT Lock(const RECT* r, uint32_t flags);
  HRESULT Unlock();
  uint32_t GetLockedPixel(int32_t x, int32_t y) const;
  void SetLockedPixel(int32_t x, int32_t y, uint32_t value);
  // Primary surface only: the back buffer becomes visible.
  HRESULT Flip(const Surface* ziel, uint32_t flags);
  // Primary surface only: the back buffer (caps DDSCAPS_BACKBUFFER).
  HRESULT GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& out);
  HRESULT IsLost() const;

  int32_t Breite() const;
  int32_t Hoehe() const;
  const std::string& Name() const;
  // Raw access for fast inner loops and tests: row-major, Abstand() pixels per
  // row. The pointer of a flipping chain's surface holds until its next Flip;
  // a sheet's pixels written through it are copied by merging rows from then
  // on (a write through a lock describes them anew).
  uint16_t* Pixel();
  const uint16_t* Pixel() const;
  int32_t Abstand() const;
  // Bytes of the runs that describe a sheet's opaque pixels for keyed copies
  // (0 for surfaces without them), beside the bytes of its own pixels.
  size_t LaufBytes() const;
  size_t PixelBytes() const;
  // 16-bit value of an RGB colour in this surface's format.
  static uint32_t Farbe(uint8_t r, uint8_t g, uint8_t b);

  struct Innen;
  explicit Surface(std::unique_ptr<Innen> innen);
  Innen& innen() { return *innen_; }
  const Innen& innen() const { return *innen_; }

 private:
  std::unique_ptr<Innen> innen_;
};

using SurfacePtr = std::shared_ptr<Surface>;

class DirectDraw {
 public:
  // DirectDrawCreate: initialises the video system; fails without a display.
  static HRESULT Create(std::string_view treiber, std::unique_ptr<DirectDraw>& out);
  ~DirectDraw();
  DirectDraw(const DirectDraw&) = delete;
  DirectDraw& operator=(const DirectDraw&) = delete;

  // 81 (full screen, exclusive, mode X): the window takes the whole screen;
  // 8 (normal): the desktop is back.
  HRESULT SetCooperativeLevel(win::Fenster& fenster, uint32_t flags);
  HRESULT SetDisplayMode(int32_t w, int32_t h, int32_t bpp, int32_t refresh, uint32_t flags);
  HRESULT RestoreDisplayMode();
  // The primary surface with its one back buffer (flags 33, caps 536, count 1).
  HRESULT CreateSurface(const DDSURFACEDESC2& desc, SurfacePtr& out);
  // An off-screen surface from a bitmap resource embedded in the program,
  // found by name without regard to case; "" names the program itself.
  HRESULT CreateSurfaceFromResource(std::string_view datei, std::string_view name,
                                    const DDSURFACEDESC2& desc, SurfacePtr& out);
  // DD_OK while the exclusive mode is held: the window is shown, not
  // minimised and has the focus (a window that never got a focus event counts
  // as focused). Otherwise DDERR_NOEXCLUSIVEMODE; every surface is then lost.
  HRESULT TestCooperativeLevel();
  HRESULT RestoreAllSurfaces();

  struct Innen;
 private:
  DirectDraw();
  std::unique_ptr<Innen> innen_;
};

// Bitmap resources: the program's embedded BMPs, plus any a test registers
// (a registered name replaces an embedded one of the same name).
void RegistriereRessource(const std::string& name, std::vector<uint8_t> bmp);
void EntferneRegistrierteRessourcen();
// The raw BMP bytes of a resource, or an empty view when there is none. In
// English the English twin "en/NAME" comes first, where there is one.
std::span<const uint8_t> FindeRessource(std::string_view name);

}  // namespace dd
