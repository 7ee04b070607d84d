// The display operations over SDL2: RGB565 surfaces in memory, rectangle
// copies that check every rectangle (a copy that does not fit fails and
// copies nothing; nothing is clipped), colour-key ranges, fills, per-pixel
// access under a lock, the flipping chain presented through the window, and
// the lost state while the window does not hold the screen.
#include "platform/DirectDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/Bildschirm.h"
#include "platform/Bitmaps.h"
#include "platform/Fenster.h"
#include "platform/Innen.h"
#include "platform/Laeufe.h"
#include "platform/Zeilen.h"

namespace dd {

namespace {

struct FlaecheFreigeben {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlFlaeche = std::unique_ptr<SDL_Surface, FlaecheFreigeben>;

std::vector<BlitEintrag>* g_protokoll = nullptr;
std::function<void()> g_flipHaken;
bool g_ohneBild = false;
Blitter g_blitter = Blitter::Eigen;

void Protokolliere(const BlitEintrag& e) {
  if (g_protokoll) g_protokoll->push_back(e);
}

bool Innerhalb(int64_t l, int64_t t, int64_t r, int64_t b, int32_t w, int32_t h) {
  return l >= 0 && t >= 0 && r <= w && b <= h && l < r && t < b;
}

}  // namespace

// What the surfaces of one display object share: whether it holds the screen
// exclusively. While it does and the window has lost the screen (hidden,
// minimised, focus lost), every surface is lost.
struct Zustand {
  bool exklusiv = false;
  int32_t modusBreite = win::BildBreite, modusHoehe = win::BildHoehe;
};

struct Surface::Innen {
  // The pixels are ours, the SDL surface only describes them, so that they
  // stay where they are whatever SDL does with the surface (RLE encoding
  // frees the pixels of a surface that owns them).
  // They start on a cache line. Left to the heap, a sheet made again (after
  // a lost display) lands at any 16-byte offset, and its keyed copies moved
  // their runs about 10 % slower (the sky tile, after the sheets were remade).
  static constexpr size_t kAusrichtung = 64;
  struct Freigabe {
    void operator()(uint16_t* p) const { ::operator delete[](p, std::align_val_t(kAusrichtung)); }
  };
  std::unique_ptr<uint16_t[], Freigabe> speicher;
  SdlFlaeche s;  // describes speicher
  std::string name;
  std::shared_ptr<Zustand> zustand;
  bool primaer = false;
  SurfacePtr hinten;  // primary only: the back buffer
  // Back buffer only: a flip exchanges the two surfaces' memory, so that the
  // primary holds the picture shown without a copy. The back buffer's own
  // picture then lies in the primary's memory and is fetched when it is next
  // needed, unless a fill of the whole back buffer, as a frame begins, makes
  // that needless.
  Innen* vorne = nullptr;
  mutable bool beiVorne = false;
  void Holen() const {
    if (!beiVorne) return;
    std::memcpy(s->pixels, vorne->s->pixels, size_t(s->pitch) * size_t(s->h));
    beiVorne = false;
  }
  bool hatSchluessel = false;
  uint32_t schluesselVon = 0, schluesselBis = 0;
  // What SDL's own blitter was last told about this surface as a source
  // (Blitter::SDL*): -1 unknown. Changing it makes SDL rebuild its blit map
  // (and its RLE encoding), so it is set only when it changes.
  mutable int32_t sdlSchluessel = -1, sdlRle = -1;
  // A sheet (made from a bitmap) describes its opaque pixels as runs; a
  // copy target needs none.
  bool mitLaeufen = false;
  Laeufe laeufe;
  // The pixels are about to change: an RLE encoding SDL made of them and the
  // runs are stale (until a write through a lock ends).
  void Beschreiben() {
    Holen();
    if (hinten) hinten->innen().Holen();  // the back buffer's picture may lie in these pixels
    if (sdlRle == 1) {
      SDL_SetSurfaceRLE(s.get(), 0);
      sdlRle = -1;
    }
    laeufe.gueltig = false;
  }
  // The runs of every row for the current key (the game's black before one
  // is set). A sheet whose runs would take more than a quarter of its pixels'
  // memory keeps none and is copied by merging its rows.
  void LaeufeBeschreiben() {
    const uint16_t von = uint16_t(hatSchluessel ? schluesselVon : 0), bis = uint16_t(hatSchluessel ? schluesselBis : 0);
    dd::LaeufeBeschreiben(laeufe, static_cast<const uint16_t*>(s->pixels), s->w, s->h, s->pitch / 2, von, bis);
  }
  // The runs hold for the key range von..bis.
  bool LaeufeFuer(uint32_t von, uint32_t bis) const {
    return laeufe.gueltig && laeufe.schluesselVon == von && laeufe.schluesselBis == bis;
  }
  bool gesperrt = false;
  uint32_t sperrFlags = 0;
  RECT sperrRect{};

  bool Verloren() const { return zustand && zustand->exklusiv && !win::Fenster::Instanz().Exklusiv(); }
  // The rectangle a fill or a lock works on (nullptr: the whole surface),
  // checked as both check it: not while the display is lost or the surface
  // locked, and wholly inside the surface.
  HRESULT Bereich(const RECT* r, RECT& f) const {
    if (Verloren()) return DDERR_SURFACELOST;
    if (gesperrt) return DDERR_SURFACEBUSY;
    f = r ? *r : RECT{0, 0, s->w, s->h};
    return Innerhalb(f.left, f.top, f.right, f.bottom, s->w, s->h) ? DD_OK : DDERR_INVALIDRECT;
  }
};

namespace {

// A new surface, black unless `schwarz` is false (its creator then writes
// every pixel). memset, not SDL_FillRect: on 16-bit surfaces SDL's fill is
// slower and bypasses the cache.
SurfacePtr NeueSurface(int32_t w, int32_t h, std::string name, std::shared_ptr<Zustand> z, bool schwarz = true) {
  if (w <= 0 || h <= 0 || w > 65536 || h > 65536) return nullptr;
  const int32_t abstand = (w * 2 + 3) & ~3;  // bytes per row, as SDL pads them
  const size_t n = size_t(abstand / 2) * size_t(h);
  auto in = std::make_unique<Surface::Innen>();
  in->speicher.reset(
      static_cast<uint16_t*>(::operator new[](n * 2, std::align_val_t(Surface::Innen::kAusrichtung), std::nothrow)));
  if (!in->speicher) return nullptr;
  if (schwarz)
    std::memset(in->speicher.get(), 0, n * 2);
  else if (abstand / 2 > w)  // an odd width: the creator fills the rows, the pad after each is black
    for (int32_t y = 0; y < h; ++y) in->speicher[size_t(y) * size_t(abstand / 2) + size_t(w)] = 0;
  in->s.reset(SDL_CreateRGBSurfaceWithFormatFrom(in->speicher.get(), w, h, 16, abstand, SDL_PIXELFORMAT_RGB565));
  if (!in->s) return nullptr;
  in->name = std::move(name);
  in->zustand = std::move(z);
  return std::make_shared<Surface>(std::move(in));
}

}  // namespace

void BlitProtokoll(std::vector<BlitEintrag>* log) { g_protokoll = log; }

void SetzeFlipHaken(std::function<void()> haken) { g_flipHaken = std::move(haken); }
void OhneBildinhalt(bool an) { g_ohneBild = an; }

void BlitterWahl(Blitter b) { g_blitter = b; }


namespace {


// The copy through SDL_BlitSurface (Blitter::SDL*), rectangles already checked.
bool SdlKopie(const Surface::Innen& q, Surface::Innen& z, const RECT& r, int32_t x, int32_t y, bool schluessel) {
  const int32_t key = schluessel ? 1 : 0;
  if (q.sdlSchluessel != key) {
    if (SDL_SetColorKey(q.s.get(), schluessel ? SDL_TRUE : SDL_FALSE, q.schluesselVon) != 0) return false;
    q.sdlSchluessel = key;
  }
  const int32_t rle = g_blitter == Blitter::SDL_RLE ? 1 : 0;
  if (q.sdlRle != rle) {
    if (SDL_SetSurfaceRLE(q.s.get(), rle) != 0) return false;
    q.sdlRle = rle;
  }
  SDL_Rect a{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_Rect b{x, y, a.w, a.h};
  return SDL_BlitSurface(q.s.get(), &a, z.s.get(), &b) == 0;
}

}  // namespace

Surface::Surface(std::unique_ptr<Innen> innen) : innen_(std::move(innen)) {}

Surface::~Surface() {
  if (innen_ && innen_->hinten) {
    innen_->hinten->innen().Holen();
    innen_->hinten->innen().vorne = nullptr;
  }
}

int32_t Surface::Breite() const { return innen_->s->w; }
int32_t Surface::Hoehe() const { return innen_->s->h; }
const std::string& Surface::Name() const { return innen_->name; }
uint16_t* Surface::Pixel() {
  innen_->Beschreiben();
  return static_cast<uint16_t*>(innen_->s->pixels);
}
const uint16_t* Surface::Pixel() const {
  innen_->Holen();
  return static_cast<const uint16_t*>(innen_->s->pixels);
}
int32_t Surface::Abstand() const { return innen_->s->pitch / 2; }
size_t Surface::LaufBytes() const { return innen_->laeufe.Bytes(); }
size_t Surface::PixelBytes() const { return size_t(innen_->s->pitch) * size_t(innen_->s->h); }

uint32_t Surface::Farbe(uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(r >> 3) << 11) | (uint32_t(g >> 2) << 5) | uint32_t(b >> 3);
}

HRESULT Surface::IsLost() const { return innen_->Verloren() ? DDERR_SURFACELOST : DD_OK; }

HRESULT Surface::BltFast(int32_t x, int32_t y, const Surface* src, const RECT& r, uint32_t flags) {
  if (!src) return DDERR_INVALIDPARAMS;
  if (flags & ~(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT | 32u /* DDBLTFAST_DONOTWAIT */)) return DDERR_INVALIDPARAMS;
  const Innen& q = src->innen();
  Innen& z = *innen_;
  if (z.Verloren() || q.Verloren()) return DDERR_SURFACELOST;
  if (z.gesperrt || q.gesperrt) return DDERR_SURFACEBUSY;
  if (!Innerhalb(r.left, r.top, r.right, r.bottom, q.s->w, q.s->h)) return DDERR_INVALIDRECT;
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (!Innerhalb(x, y, int64_t(x) + w, int64_t(y) + h, z.s->w, z.s->h)) return DDERR_INVALIDRECT;
  // A key range whose top lies below its bottom holds no value: nothing is skipped.
  const bool schluessel =
      (flags & DDBLTFAST_SRCCOLORKEY) && q.hatSchluessel && q.schluesselBis >= q.schluesselVon;
  // An opaque copy over the whole target from another surface (the start
  // picture) leaves nothing of the target's picture.
  if (!schluessel && src != this && w == z.s->w && h == z.s->h) z.beiVorne = false;
  if (g_ohneBild) return DD_OK;
  z.Beschreiben();
  q.Holen();
  const int32_t qa = q.s->pitch / 2, za = z.s->pitch / 2;
  const uint16_t* qp = static_cast<const uint16_t*>(q.s->pixels) + int64_t(r.top) * qa + r.left;
  uint16_t* zp = static_cast<uint16_t*>(z.s->pixels) + int64_t(y) * za + x;
  int32_t qSchritt = qa;
  bool fertig = false;
  if (src == this) {  // overlapping copy within one surface: read the source first
    static std::vector<uint16_t> zwischen;  // kept, so that no copy allocates twice
    zwischen.resize(std::max(zwischen.size(), size_t(w) * size_t(h)));
    for (int32_t j = 0; j < h; ++j) std::memcpy(&zwischen[size_t(j) * w], qp + int64_t(j) * qa, size_t(w) * 2);
    qp = zwischen.data();
    qSchritt = w;
  } else if (g_blitter != Blitter::Eigen && (!schluessel || q.schluesselVon == q.schluesselBis)) {
    if (!SdlKopie(q, z, r, x, y, schluessel)) return DDERR_GENERIC;
    fertig = true;
  }
  if (fertig) {
    // SDL has copied it.
  } else if (!schluessel) {
    for (int32_t j = 0; j < h; ++j) std::memcpy(zp + int64_t(j) * za, qp + int64_t(j) * qSchritt, size_t(w) * 2);
  } else if (q.schluesselVon == 0 && q.schluesselBis == 0) {
    const ZeilenOhneSchwarz zeile;
    if (w >= kFestVon && w <= kFestBis)
      FestFuer(w)(zp, za, qp, qSchritt, h);
    else if (src != this && w > Laeufe::kSchmal && q.LaeufeFuer(0, 0))
      KopiereLaeufeOhneSchwarz(q.laeufe, qp, qa, zp, za, r);
    else
      for (int32_t j = 0; j < h; ++j) zeile(zp + int64_t(j) * za, qp + int64_t(j) * qSchritt, w);
  } else {
    const uint16_t von = uint16_t(q.schluesselVon), breite = uint16_t(q.schluesselBis - q.schluesselVon);
    if (src != this && w > Laeufe::kSchmal && q.LaeufeFuer(q.schluesselVon, q.schluesselBis))
      KopiereLaeufeAusserBereich(q.laeufe, qp, qa, zp, za, r, von, breite);
    else
      for (int32_t j = 0; j < h; ++j) ZeileAusserBereich(zp + int64_t(j) * za, qp + int64_t(j) * qSchritt, w, von, breite);
  }
  if (g_protokoll) {
    BlitEintrag e;
    e.art = BlitEintrag::Art::Kopie;
    e.ziel = z.name;
    e.quelle = q.name;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.qx = r.left;
    e.qy = r.top;
    e.schluessel = (flags & DDBLTFAST_SRCCOLORKEY) != 0;
    Protokolliere(e);
  }
  return DD_OK;
}

HRESULT Surface::BltColorFill(const RECT* r, uint32_t value) {
  Innen& z = *innen_;
  RECT f;
  if (const HRESULT hr = z.Bereich(r, f); hr != DD_OK) return hr;
  const uint16_t v = uint16_t(value & 0xFFFF);
  if (f.left == 0 && f.top == 0 && f.right == z.s->w && f.bottom == z.s->h) z.beiVorne = false;  // all new
  if (g_ohneBild) return DD_OK;
  z.Beschreiben();
  const int32_t za = z.s->pitch / 2;
  uint16_t* p = static_cast<uint16_t*>(z.s->pixels);
  const size_t breite = size_t(f.right - f.left);
  if ((v >> 8) == (v & 0xFF)) {  // black among them: memset, whole rows at once where possible
    if (breite == size_t(za))
      std::memset(p + int64_t(f.top) * za, v & 0xFF, breite * size_t(f.bottom - f.top) * 2);
    else
      for (int32_t j = f.top; j < f.bottom; ++j) std::memset(p + int64_t(j) * za + f.left, v & 0xFF, breite * 2);
  } else {
    for (int32_t j = f.top; j < f.bottom; ++j) std::fill_n(p + int64_t(j) * za + f.left, breite, v);
  }
  if (g_protokoll) {
    BlitEintrag e;
    e.art = BlitEintrag::Art::Fuellung;
    e.ziel = z.name;
    e.x = f.left;
    e.y = f.top;
    e.w = f.right - f.left;
    e.h = f.bottom - f.top;
    e.wert = v;
    Protokolliere(e);
  }
  return DD_OK;
}

HRESULT Surface::SetColorKey(uint32_t flags, uint32_t low, uint32_t high) {
  if (flags != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
  Innen& z = *innen_;
  if (z.Verloren()) return DDERR_SURFACELOST;
  z.hatSchluessel = true;
  z.schluesselVon = low & 0xFFFF;
  z.schluesselBis = high & 0xFFFF;
  z.sdlSchluessel = -1;  // SDL's blitter learns the new key at its next copy
  // Runs made for another key are made anew while the pixels are unchanged.
  if (z.mitLaeufen && z.laeufe.gueltig && !z.LaeufeFuer(z.schluesselVon, z.schluesselBis)) z.LaeufeBeschreiben();
  return DD_OK;
}

HRESULT Surface::Lock(const RECT* r, uint32_t flags) {
  Innen& z = *innen_;
  RECT f;
  if (const HRESULT hr = z.Bereich(r, f); hr != DD_OK) return hr;
  if ((flags & DDLOCK_READONLY) && (flags & DDLOCK_WRITEONLY)) return DDERR_INVALIDPARAMS;
  z.Holen();
  if (!(flags & DDLOCK_READONLY)) z.Beschreiben();
  z.gesperrt = true;
  z.sperrFlags = flags;
  z.sperrRect = f;
  return DD_OK;
}

HRESULT Surface::Unlock() {
  Innen& z = *innen_;
  if (!z.gesperrt) return DDERR_NOTLOCKED;
  z.gesperrt = false;
  // A sheet whose pixels were written is described anew.
  if (z.mitLaeufen && !(z.sperrFlags & DDLOCK_READONLY)) z.LaeufeBeschreiben();
  return DD_OK;
}

uint32_t Surface::GetLockedPixel(int32_t x, int32_t y) const {
  const Innen& z = *innen_;
  if (!z.gesperrt) return 0;
  const RECT& f = z.sperrRect;
  if (x < f.left || x >= f.right || y < f.top || y >= f.bottom) return 0;
  return static_cast<const uint16_t*>(z.s->pixels)[int64_t(y) * (z.s->pitch / 2) + x];
}

void Surface::SetLockedPixel(int32_t x, int32_t y, uint32_t value) {
  Innen& z = *innen_;
  if (!z.gesperrt || (z.sperrFlags & DDLOCK_READONLY)) return;
  const RECT& f = z.sperrRect;
  if (x < f.left || x >= f.right || y < f.top || y >= f.bottom || g_ohneBild) return;
  const uint16_t v = uint16_t(value & 0xFFFF);
  static_cast<uint16_t*>(z.s->pixels)[int64_t(y) * (z.s->pitch / 2) + x] = v;
  if (g_protokoll) {
    BlitEintrag e;
    e.art = BlitEintrag::Art::Pixel;
    e.ziel = z.name;
    e.x = x;
    e.y = y;
    e.w = e.h = 1;
    e.wert = v;
    Protokolliere(e);
  }
}

HRESULT Surface::Flip(const Surface* ziel, uint32_t flags) {
  (void)flags;  // the flip always waits for the display
  Innen& p = *innen_;
  if (!p.primaer || !p.hinten) return DDERR_INVALIDOBJECT;
  if (ziel && ziel != p.hinten.get()) return DDERR_INVALIDPARAMS;
  Innen& b = p.hinten->innen();
  if (p.Verloren() || b.Verloren()) return DDERR_SURFACELOST;
  if (p.gesperrt || b.gesperrt) return DDERR_SURFACEBUSY;
  // Flipped again unchanged: the primary shows the back buffer's picture already.
  const Innen& bild = b.beiVorne ? p : b;
  if (!win::Fenster::Instanz().Praesentiere(static_cast<const uint16_t*>(bild.s->pixels), bild.s->pitch / 2))
    return DDERR_GENERIC;
  // The primary shows what was flipped; the back buffer keeps its picture
  // (in the primary's memory until it is next needed).
  if (!b.beiVorne) {
    p.Beschreiben();
    b.Beschreiben();
    std::swap(p.speicher, b.speicher);
    std::swap(p.s->pixels, b.s->pixels);
    b.beiVorne = true;
  }
  if (g_protokoll) {
    BlitEintrag e;
    e.art = BlitEintrag::Art::Flip;
    e.ziel = p.name;
    e.quelle = b.name;
    e.w = b.s->w;
    e.h = b.s->h;
    Protokolliere(e);
  }
  win::MitschnittGeblaettert();
  if (g_flipHaken) g_flipHaken();
  return DD_OK;
}

HRESULT Surface::GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& out) {
  if (caps != DDSCAPS_BACKBUFFER || !innen_->hinten) return DDERR_NOTFOUND;
  out = innen_->hinten;
  return DD_OK;
}

struct DirectDraw::Innen {
  std::shared_ptr<Zustand> zustand = std::make_shared<Zustand>();
  win::Fenster* fenster = nullptr;
};

DirectDraw::DirectDraw() : innen_(std::make_unique<Innen>()) {}
DirectDraw::~DirectDraw() = default;

namespace {

// Why there is no display, for the line on stderr: none named in the
// environment, or the named one's driver refused it (its own error, which
// SDL's fall-back to its offscreen driver would otherwise hide).
std::string KeineAnzeige() {
  for (const auto& [variable, treiber] : {std::pair{"WAYLAND_DISPLAY", "wayland"}, std::pair{"DISPLAY", "x11"}}) {
    const char* wert = SDL_getenv(variable);
    if (!wert || !*wert) continue;
    if (SDL_VideoInit(treiber) == 0) {
      SDL_VideoQuit();
      continue;
    }
    return std::string("keine Anzeige an ") + variable + "=" + wert + " (" + SDL_GetError() + ")";
  }
  return "keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)";
}

}  // namespace

HRESULT DirectDraw::Create(std::string_view treiber, std::unique_ptr<DirectDraw>& out) {
  if (!treiber.empty()) return DDERR_INVALIDPARAMS;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return DDERR_NODIRECTDRAWHW;
  if (SDL_GetNumVideoDisplays() < 1) return DDERR_NODIRECTDRAWHW;
  // Without a display SDL falls back to its offscreen driver: that is no
  // display, unless asked for by name (tests run headless on purpose).
  const std::string gewaehlt = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* verlangt = SDL_getenv("SDL_VIDEODRIVER");
  if ((gewaehlt == "offscreen" || gewaehlt == "dummy") && !(verlangt && gewaehlt == verlangt)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("%s", KeineAnzeige().c_str());
    return DDERR_NODIRECTDRAWHW;
  }
  out.reset(new DirectDraw());
  return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(win::Fenster& fenster, uint32_t flags) {
  constexpr uint32_t voll = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
  if (flags == DDSCL_NORMAL) {
    innen_->zustand->exklusiv = false;
    // The desktop is back: the full-screen window goes away.
    fenster.Schliesse();
    innen_->fenster = &fenster;
    return DD_OK;
  }
  if ((flags & voll) != voll || (flags & ~(voll | DDSCL_ALLOWMODEX))) return DDERR_INVALIDPARAMS;
  if (!fenster.Sichtbar()) return DDERR_NOEXCLUSIVEMODE;
  // The window keeps the form it was shown in (full screen, or a window the
  // player asked for): the picture is scaled into either.
  innen_->fenster = &fenster;
  innen_->zustand->exklusiv = true;
  return DD_OK;
}

HRESULT DirectDraw::SetDisplayMode(int32_t w, int32_t h, int32_t bpp, int32_t refresh, uint32_t flags) {
  // The picture is always scaled to the desktop; only the game's own mode exists.
  if (w != win::BildBreite || h != win::BildHoehe || bpp != 16 || refresh != 0 || flags != 0) return DDERR_INVALIDPARAMS;
  if (!innen_->zustand->exklusiv) return DDERR_NOEXCLUSIVEMODE;
  innen_->zustand->modusBreite = w;
  innen_->zustand->modusHoehe = h;
  return DD_OK;
}

HRESULT DirectDraw::RestoreDisplayMode() { return DD_OK; }

HRESULT DirectDraw::CreateSurface(const DDSURFACEDESC2& desc, SurfacePtr& out) {
  constexpr uint32_t caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  if (desc.dwFlags != (DDSD_CAPS | DDSD_BACKBUFFERCOUNT) || desc.dwCaps != caps || desc.dwBackBufferCount != 1)
    return DDERR_INVALIDPARAMS;
  if (!innen_->zustand->exklusiv) return DDERR_NOEXCLUSIVEMODE;
  const int32_t w = innen_->zustand->modusBreite, h = innen_->zustand->modusHoehe;
  SurfacePtr vorne = NeueSurface(w, h, "Primaerflaeche", innen_->zustand);
  SurfacePtr hinten = NeueSurface(w, h, "BackBuffer", innen_->zustand);
  if (!vorne || !hinten) return DDERR_GENERIC;
  vorne->innen().primaer = true;
  vorne->innen().hinten = hinten;
  hinten->innen().vorne = &vorne->innen();
  out = vorne;
  return DD_OK;
}

HRESULT DirectDraw::CreateSurfaceFromResource(std::string_view datei, std::string_view name,
                                              const DDSURFACEDESC2& desc, SurfacePtr& out) {
  if (!datei.empty()) return DDERR_NOTFOUND;
  if ((desc.dwFlags & DDSD_CAPS) == 0 || (desc.dwCaps & DDSCAPS_OFFSCREENPLAIN) == 0) return DDERR_INVALIDPARAMS;
  const std::span<const uint8_t> bmp = FindeRessource(name);
  if (bmp.empty()) return DDERR_NOTFOUND;
  // The common case, an uncompressed 24-bit bitmap, is converted straight
  // from its bytes; every other kind goes through SDL's reader.
  if (const Bmp24 b = LiesBmp24(bmp); b.daten) {
    SurfacePtr s = NeueSurface(b.w, b.h, std::string(name), innen_->zustand, false);
    if (!s) return DDERR_GENERIC;
    const int32_t a = s->Abstand();
    uint16_t* z = s->Pixel();
    for (int32_t y = 0; y < b.h; ++y)
      ZeileAus24(z + int64_t(y) * a, b.daten + int64_t(b.vonOben ? y : b.h - 1 - y) * b.zeile, b.w);
    Zurueckgeben(bmp);
    s->innen().mitLaeufen = true;
    s->innen().LaeufeBeschreiben();
    out = s;
    return DD_OK;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), int(bmp.size()));
  if (!rw) return DDERR_GENERIC;
  const SdlFlaeche roh(SDL_LoadBMP_RW(rw, 1));
  if (!roh) return DDERR_INVALIDPARAMS;
  const SdlFlaeche rgb(SDL_ConvertSurfaceFormat(roh.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return DDERR_GENERIC;
  SurfacePtr s = NeueSurface(rgb->w, rgb->h, std::string(name), innen_->zustand, false);
  if (!s) return DDERR_GENERIC;
  // 24-bit to RGB565 by dropping the low bits: black stays 0.
  const int32_t a = s->Abstand();
  uint16_t* z = s->Pixel();
  for (int32_t y = 0; y < rgb->h; ++y) {
    const uint8_t* q = static_cast<const uint8_t*>(rgb->pixels) + int64_t(y) * rgb->pitch;
    for (int32_t x = 0; x < rgb->w; ++x) {
      const uint8_t* p = q + int64_t(3) * x;
      z[int64_t(y) * a + x] = uint16_t(Surface::Farbe(p[0], p[1], p[2]));
    }
  }
  s->innen().mitLaeufen = true;
  s->innen().LaeufeBeschreiben();
  out = s;
  return DD_OK;
}

HRESULT DirectDraw::TestCooperativeLevel() {
  if (innen_->zustand->exklusiv && !win::Fenster::Instanz().Exklusiv()) return DDERR_NOEXCLUSIVEMODE;
  return DD_OK;
}

HRESULT DirectDraw::RestoreAllSurfaces() {
  // The pictures are kept in memory, and with them the sheets' runs; once
  // the window holds the screen again every surface is usable.
  return TestCooperativeLevel();
}

}  // namespace dd
