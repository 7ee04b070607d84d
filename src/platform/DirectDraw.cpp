// The display operations over SDL2: RGB565 surfaces in memory, rectangle
// copies that check every rectangle (a copy that does not fit fails and
// copies nothing; nothing is clipped), colour-key ranges, fills, per-pixel
// access under a lock, the flipping chain presented through the window, and
// the lost state while the window does not hold the screen.
#include "platform/DirectDraw.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "platform/Bildschirm.h"
#include "platform/Fenster.h"
#include "platform/Innen.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// The bitmaps embedded in the program: a table ending with a null name. Weak,
// so that a program linked without them still links and finds none.
extern "C" {
struct QuorvaneRessource {
  const char* name;
  const uint8_t* begin;
  const uint8_t* end;
};
#if defined(__GNUC__)
extern const QuorvaneRessource quorvane_ressourcen[] __attribute__((weak));
#else
extern const QuorvaneRessource quorvane_ressourcen[];
#endif
}

namespace dd {

namespace {

std::vector<BlitEintrag>* g_protokoll = nullptr;
std::function<void()> g_flipHaken;
bool g_ohneBild = false;
Blitter g_blitter = Blitter::Eigen;
bool g_breiteZuege = true;  // BreiteZuege

std::map<std::string, std::vector<uint8_t>>& Registriert() {
  static std::map<std::string, std::vector<uint8_t>> m;
  return m;
}

std::string Klein(std::string_view s) {
  std::string k(s);
  for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

const QuorvaneRessource* EingebetteteTabelle() {
  const QuorvaneRessource* t = quorvane_ressourcen;
#if defined(__GNUC__)
  asm("" : "+r"(t));  // a weak symbol may be absent: keep the null test
#endif
  return t;
}

// True when the bytes lie inside one of the bitmaps embedded in the program
// (not one a test registered).
[[maybe_unused]] bool Eingebettet(std::span<const uint8_t> d) {
  if (const QuorvaneRessource* t = EingebetteteTabelle()) {
    for (; t->name; ++t)
      if (d.data() >= t->begin && d.data() + d.size() <= t->end) return true;
  }
  return false;
}

// An embedded bitmap has been converted: its pages of the program's
// read-only data leave the process's resident memory (they stay in the
// system's file cache and come back on the next read, after a restore).
void Zurueckgeben(std::span<const uint8_t> d) {
#if defined(__linux__)
  if (!Eingebettet(d)) return;
  const uintptr_t seite = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t von = (uintptr_t(d.data()) + seite - 1) & ~(seite - 1);
  const uintptr_t bis = (uintptr_t(d.data()) + d.size()) & ~(seite - 1);
  if (bis > von) madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED);
#else
  (void)d;
#endif
}

void Protokolliere(const BlitEintrag& e) {
  if (g_protokoll) g_protokoll->push_back(e);
}

bool Innerhalb(int64_t l, int64_t t, int64_t r, int64_t b, int32_t w, int32_t h) {
  return l >= 0 && t >= 0 && r <= w && b <= h && l < r && t < b;
}

// The rows of a colour-keyed copy, branch-free: eight pixels at a time are
// merged under a mask, in whatever vector unit the compiler targets (SSE2 on
// every x86-64, NEON on ARM), without relying on the auto-vectoriser or on
// instructions beyond the build's baseline. The scalar loops finish the rest
// of a row and are the whole copy elsewhere. Source and target never overlap
// here (a copy within one surface goes through a buffer first).
#if defined(__GNUC__) || defined(__clang__)
#define QUORVANE_VEKTOR 1
#define QUORVANE_INNEN inline __attribute__((always_inline))  // in every row loop: no call per row
typedef uint16_t Acht __attribute__((vector_size(16)));
inline Acht Lade(const uint16_t* p) {
  Acht v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Speichere(uint16_t* p, Acht v) { std::memcpy(p, &v, sizeof v); }
// Sixteen pixels all black, or none black.
inline bool SechzehnSchwarz(const uint16_t* p) {
  const Acht v = Lade(p) | Lade(p + 8);
  uint64_t h[2];
  std::memcpy(h, &v, sizeof h);
  return (h[0] | h[1]) == 0;
}
inline bool SechzehnFarbig(const uint16_t* p) {
  const Acht m = (Acht)((Lade(p) == 0) | (Lade(p + 8) == 0));
  uint64_t h[2];
  std::memcpy(h, &m, sizeof h);
  return (h[0] | h[1]) == 0;
}
#else
#define QUORVANE_INNEN inline
#endif

// Key 0..0, the game's black: a source pixel that is not 0 replaces the target's.
QUORVANE_INNEN void ZeileOhneSchwarz(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) {
  int32_t i = 0;
#ifdef QUORVANE_VEKTOR
  for (; i + 16 <= n; i += 16) {
    // Sixteen black pixels in a row, common around sprites and in the sky,
    // leave the target as it is without touching it.
    if (SechzehnSchwarz(q + i)) continue;
    const Acht a = Lade(q + i), b = Lade(q + i + 8);
    const Acht ma = (Acht)(a == 0), mb = (Acht)(b == 0);  // all ones where the source is black
    Speichere(z + i, a | (Lade(z + i) & ma));
    Speichere(z + i + 8, b | (Lade(z + i + 8) & mb));
  }
  for (; i + 8 <= n; i += 8) {
    const Acht a = Lade(q + i);
    Speichere(z + i, a | (Lade(z + i) & (Acht)(a == 0)));
  }
#endif
  for (; i < n; ++i) {
    const uint16_t v = q[i];
    z[i] = v ? v : z[i];
  }
}

// The rows of a narrow rectangle of 8 to kFestBis pixels (a glyph, a status
// lamp, a digit), key the game's black: the width is known when compiled, so
// each row is a few merges of eight pixels without a branch or a loop tail.
// A width that is no multiple of eight ends with eight pixels that overlap
// the ones before; a row is loaded whole before it is stored, so both
// stores of the overlap hold the same pixels and no load waits for a store.
constexpr int32_t kFestVon = 8, kFestBis = 48;
// The rows in merges of V's pixels (V: a vector of the unit's width). The
// loads and stores are written out here, not called, so that a build of it
// for a wider unit than the baseline's passes no vector by value.
template <class V, int32_t N>
QUORVANE_INNEN void FestZeilen(uint16_t* __restrict z, int32_t za, const uint16_t* __restrict q, int32_t qa,
                               int32_t h) {
  constexpr int32_t L = int32_t(sizeof(V) / 2);
  for (int32_t j = 0; j < h; ++j, z += za, q += qa) {
    constexpr int32_t K = (N + L - 1) / L;
    V m[K];
    for (int32_t k = 0; k < K; ++k) {
      const int32_t i = std::min(L * k, N - L);
      V a, b;
      __builtin_memcpy(&a, q + i, sizeof a);
      __builtin_memcpy(&b, z + i, sizeof b);
      m[k] = a | (b & (V)(a == 0));
    }
    for (int32_t k = 0; k < K; ++k) __builtin_memcpy(z + std::min(L * k, N - L), &m[k], sizeof m[k]);
  }
}

template <int32_t N>
void FestOhneSchwarz(uint16_t* __restrict z, int32_t za, const uint16_t* __restrict q, int32_t qa, int32_t h) {
#ifdef QUORVANE_VEKTOR
  FestZeilen<Acht, N>(z, za, q, qa, h);
#else
  for (int32_t j = 0; j < h; ++j, z += za, q += qa)
    for (int32_t i = 0; i < N; ++i) z[i] = q[i] ? q[i] : z[i];
#endif
}

using FestKopie = void (*)(uint16_t*, int32_t, const uint16_t*, int32_t, int32_t);
template <template <int32_t> class F, int32_t Von, size_t... I>
constexpr std::array<FestKopie, sizeof...(I)> FestTabelle(std::index_sequence<I...>) {
  return {F<Von + int32_t(I)>::Kopie...};
}
template <int32_t N>
struct Fest {
  static constexpr FestKopie Kopie = &FestOhneSchwarz<N>;
};
// kFest[w - kFestVon] copies rectangles w pixels wide.
constexpr auto kFest = FestTabelle<Fest, kFestVon>(std::make_index_sequence<size_t(kFestBis - kFestVon + 1)>());

// Any key range von..von + breite: a source pixel outside it replaces the target's.
void ZeileAusserBereich(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n, uint16_t von,
                        uint16_t breite) {
  int32_t i = 0;
#ifdef QUORVANE_VEKTOR
  const Acht v0 = {von, von, von, von, von, von, von, von};
  const Acht b0 = {breite, breite, breite, breite, breite, breite, breite, breite};
  for (; i + 8 <= n; i += 8) {
    const Acht a = Lade(q + i);
    const Acht behalten = (Acht)((Acht)(a - v0) > b0);  // outside the range: copied
    Speichere(z + i, (a & behalten) | (Lade(z + i) & ~behalten));
  }
#endif
  for (; i < n; ++i) {
    const uint16_t v = q[i];
    z[i] = uint16_t(v - von) > breite ? v : z[i];
  }
}

// A sheet's opaque pixels, row by row: the runs of pixels outside its
// colour-key range, made once when its pixels are set (creation, a write
// through a lock) so that a keyed copy of any rectangle moves only those
// pixels, whole runs at a time, and skips the key pixels without reading
// them. Rows whose runs are so short and many that merging the whole row
// costs less are marked dense and keep the row copiers above.
struct Lauf {
  uint16_t von, bis;  // pixels von..bis - 1 of the row
};

struct Laeufe {
  static constexpr uint32_t kDicht = 0x80000000u;  // in zeilen[y]: row y is copied by merging
  // A row is dense when it has more than one run per kDichte pixels.
  static constexpr int32_t kDichte = 12;
  // A rectangle's first run in a row is found from the run that ends first
  // after the start of its block of 64 columns.
  static constexpr int32_t kBlock = 64;
  // Rectangles this narrow (glyphs, ground tiles) are merged row by row: a
  // row of them costs less than finding its runs.
  static constexpr int32_t kSchmal = 32;
  std::vector<uint32_t> zeilen;  // h + 1 entries: the first run of each row, the end
  std::vector<Lauf> laeufe;
  std::vector<uint16_t> bloecke;  // per row and block: its first run, counted from the row's first
  int32_t bloeckeJeZeile = 0;
  int32_t breite = 0;  // of the sheet
  uint16_t schluesselVon = 0, schluesselBis = 0;  // the key range they were made for
  bool gueltig = false;

  size_t Bytes() const {
    return zeilen.capacity() * sizeof(uint32_t) + laeufe.capacity() * sizeof(Lauf) +
           bloecke.capacity() * sizeof(uint16_t);
  }
};

// True for a pixel inside the key range von..von + breite.
inline bool ImSchluessel(uint16_t v, uint16_t von, uint16_t breite) { return uint16_t(v - von) <= breite; }

// The runs of one row of w pixels appended to t.laeufe; false when the row
// is dense (nothing appended then).
bool ZeileBeschreiben(Laeufe& t, const uint16_t* p, int32_t w, uint16_t von, uint16_t breite) {
  const size_t anfang = t.laeufe.size();
  const size_t hoechstens = size_t(w / Laeufe::kDichte);
  const bool schwarz = von == 0 && breite == 0;
  int32_t x = 0;
  while (x < w) {
    // Key pixels, sixteen or four at a time where the key is the game's black.
    if (schwarz) {
#ifdef QUORVANE_VEKTOR
      while (x + 16 <= w && SechzehnSchwarz(p + x)) x += 16;
#endif
      for (uint64_t v; x + 4 <= w && (std::memcpy(&v, p + x, 8), v == 0);) x += 4;
    }
    while (x < w && ImSchluessel(p[x], von, breite)) ++x;
    if (x == w) break;
    const int32_t a = x;
    if (schwarz) {
#ifdef QUORVANE_VEKTOR
      while (x + 16 <= w && SechzehnFarbig(p + x)) x += 16;
#endif
      // Four pixels none of which is 0: no 16-bit lane is zero.
      constexpr uint64_t eins = 0x0001000100010001ull, hoch = 0x8000800080008000ull;
      for (uint64_t v; x + 4 <= w && (std::memcpy(&v, p + x, 8), ((v - eins) & ~v & hoch) == 0);) x += 4;
    }
    while (x < w && !ImSchluessel(p[x], von, breite)) ++x;
    if (t.laeufe.size() - anfang >= hoechstens) {
      t.laeufe.resize(anfang);
      return false;
    }
    t.laeufe.push_back({uint16_t(a), uint16_t(x)});
  }
  return true;
}

// Moves the first and the last B bytes of a run of n pixels, B / 2 <= n <=
// B: two moves, overlapping in the middle, both loaded before either is
// stored.
template <size_t B>
inline void ZweiZuege(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) {
  uint8_t a[B], b[B];
  std::memcpy(a, q, B);
  std::memcpy(b, q + n - int32_t(B / 2), B);
  std::memcpy(z, a, B);
  std::memcpy(z + n - int32_t(B / 2), b, B);
}

// Moves n >= 1 pixels with as few loads and stores as memcpy would make;
// the short runs, the most common ones, without a call.
inline void Kopiere(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) {
  if (n > 32)
    std::memcpy(z, q, size_t(n) * 2);
  else if (n >= 16)
    ZweiZuege<32>(z, q, n);
  else if (n >= 8)
    ZweiZuege<16>(z, q, n);
  else if (n >= 4)
    ZweiZuege<8>(z, q, n);
  else if (n >= 2)
    ZweiZuege<4>(z, q, n);
  else
    *z = *q;
}

// The baseline's moves of a run, for the run copies below.
struct Zuege {
  QUORVANE_INNEN void operator()(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) const {
    Kopiere(z, q, n);
  }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// A second build of the run copies below for processors with AVX2, chosen
// when it runs: it moves every run of sixteen pixels or more with 256-bit
// loads and stores in line, where the baseline build (SSE2, and everything
// outside x86-64, the browser included) calls memcpy for each run longer
// than 32.
// That call is most of what a sparse sky tile and the mountains cost.
#define QUORVANE_AVX2 1
#define QUORVANE_AVX2_INNEN __attribute__((target("avx2"), always_inline)) inline
typedef uint16_t Sechzehn __attribute__((vector_size(32)));
QUORVANE_AVX2_INNEN Sechzehn Lade16(const uint16_t* p) {
  Sechzehn v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
QUORVANE_AVX2_INNEN void Speichere16(uint16_t* p, Sechzehn v) { __builtin_memcpy(p, &v, sizeof v); }
// Moves n >= 1 pixels: a run of under sixteen by the baseline's moves; a
// longer one in moves of thirty-two pixels and then its last thirty-two
// (sixteen and sixteen for one under 32), overlapping the ones before
// (source and target never overlap, so an overlap stores the same pixels
// twice). Run lengths are all over the place: past sixteen, only the loop's
// end depends on the length, where sorting the lengths into classes cost a
// mispredicted branch on many runs.
QUORVANE_AVX2_INNEN void KopiereAvx2(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) {
  if (n < 16) return Kopiere(z, q, n);
  int32_t i = 0;
  for (; i + 32 < n; i += 32) {
    const Sechzehn a = Lade16(q + i), b = Lade16(q + i + 16);
    Speichere16(z + i, a);
    Speichere16(z + i + 16, b);
  }
  const int32_t t = n >= 32 ? n - 32 : 0;
  const Sechzehn a = Lade16(q + t), b = Lade16(q + n - 16);
  Speichere16(z + t, a);
  Speichere16(z + n - 16, b);
}
// AVX2's moves of a run, in line where the AVX2 run copies below flatten them.
struct ZuegeAvx2 {
  __attribute__((target("avx2"))) void operator()(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) const {
    KopiereAvx2(z, q, n);
  }
};
bool MitAvx2() {
  static const bool da = __builtin_cpu_supports("avx2");
  return da && g_breiteZuege;
}
// Narrow rectangles of sixteen pixels and more in merges of sixteen: a row
// of an 18-pixel lamp in two instead of three, of a 25-pixel ground tile in
// two instead of four.
template <int32_t N>
__attribute__((target("avx2"), flatten)) void FestOhneSchwarzAvx2(uint16_t* __restrict z, int32_t za,
                                                                    const uint16_t* __restrict q, int32_t qa,
                                                                    int32_t h) {
  FestZeilen<Sechzehn, N>(z, za, q, qa, h);
}
template <int32_t N>
struct FestAvx2 {
  static constexpr FestKopie Kopie = &FestOhneSchwarzAvx2<N>;
};
constexpr int32_t kFestAvx2Von = 16;
constexpr auto kFestAvx2 =
    FestTabelle<FestAvx2, kFestAvx2Von>(std::make_index_sequence<size_t(kFestBis - kFestAvx2Von + 1)>());
#endif

// The copy of rectangles w pixels wide, kFestVon <= w <= kFestBis.
FestKopie FestFuer(int32_t w) {
#ifdef QUORVANE_AVX2
  if (w >= kFestAvx2Von && MitAvx2()) return kFestAvx2[size_t(w - kFestAvx2Von)];
#endif
  return kFest[size_t(w - kFestVon)];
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
  SDL_Surface* s = nullptr;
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
      SDL_SetSurfaceRLE(s, 0);
      sdlRle = -1;
    }
    laeufe.gueltig = false;
  }
  // The runs of every row for the current key (the game's black before one
  // is set). A sheet whose runs would take more than a quarter of its pixels'
  // memory keeps none and is copied by merging its rows.
  void LaeufeBeschreiben() {
    Laeufe& t = laeufe;
    t.gueltig = false;
    t.zeilen.clear();
    t.laeufe.clear();
    t.bloecke.clear();
    const uint16_t von = uint16_t(hatSchluessel ? schluesselVon : 0), bis = uint16_t(hatSchluessel ? schluesselBis : 0);
    if (s->w > 65535 || bis < von) return;
    const int32_t a = s->pitch / 2;
    const uint16_t* p = static_cast<const uint16_t*>(s->pixels);
    t.zeilen.resize(size_t(s->h) + 1);
    t.bloeckeJeZeile = (s->w + Laeufe::kBlock - 1) / Laeufe::kBlock;
    t.breite = s->w;
    t.bloecke.resize(size_t(t.bloeckeJeZeile) * size_t(s->h));
    for (int32_t y = 0; y < s->h; ++y) {
      const size_t erster = t.laeufe.size();
      t.zeilen[size_t(y)] = uint32_t(erster);
      if (!ZeileBeschreiben(t, p + int64_t(y) * a, s->w, von, uint16_t(bis - von))) {
        t.zeilen[size_t(y)] |= Laeufe::kDicht;
        continue;
      }
      size_t i = erster;
      for (int32_t k = 0; k < t.bloeckeJeZeile; ++k) {
        while (i < t.laeufe.size() && t.laeufe[i].bis <= k * Laeufe::kBlock) ++i;
        t.bloecke[size_t(y) * size_t(t.bloeckeJeZeile) + size_t(k)] = uint16_t(i - erster);
      }
    }
    t.zeilen[size_t(s->h)] = uint32_t(t.laeufe.size());
    t.laeufe.shrink_to_fit();
    if (t.Bytes() * 4 > size_t(s->pitch) * size_t(s->h)) {
      t.zeilen = {};
      t.laeufe = {};
      t.bloecke = {};
      return;
    }
    t.schluesselVon = von;
    t.schluesselBis = bis;
    t.gueltig = true;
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
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(in->speicher.get(), w, h, 16, abstand, SDL_PIXELFORMAT_RGB565);
  if (!s) return nullptr;
  in->s = s;
  in->name = std::move(name);
  in->zustand = std::move(z);
  return std::make_shared<Surface>(std::move(in));
}

}  // namespace

void BlitProtokoll(std::vector<BlitEintrag>* log) { g_protokoll = log; }

void SetzeFlipHaken(std::function<void()> haken) { g_flipHaken = std::move(haken); }
void OhneBildinhalt(bool an) { g_ohneBild = an; }

void BlitterWahl(Blitter b) { g_blitter = b; }

void BreiteZuege(bool erlaubt) { g_breiteZuege = erlaubt; }

namespace {

// An uncompressed 24-bit BMP (BITMAPINFOHEADER or later, BI_RGB) whose
// pixel rows lie entirely inside the file; daten is null for anything else.
struct Bmp24 {
  const uint8_t* daten = nullptr;  // the first row in the file
  int32_t w = 0, h = 0;
  int64_t zeile = 0;     // bytes per row, padded to 4
  bool vonOben = false;  // rows stored top-down (negative height)
};

// One row of blue-green-red bytes to RGB565 by dropping the low bits (black
// stays 0). On x86-64 Linux there is a second build of it for AVX2, chosen
// when the program starts on a processor that has it.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void ZeileAus24(uint16_t* __restrict z, const uint8_t* __restrict q, int32_t n) {
  for (int32_t x = 0; x < n; ++x)
    z[x] = uint16_t(((q[3 * x + 2] >> 3) << 11) | ((q[3 * x + 1] >> 2) << 5) | (q[3 * x] >> 3));
}

Bmp24 LiesBmp24(std::span<const uint8_t> d) {
  const auto u16 = [&](size_t i) { return uint32_t(d[i]) | uint32_t(d[i + 1]) << 8; };
  const auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
  Bmp24 b;
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
  const uint32_t anfang = u32(10), kopf = u32(14);
  const int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
  if (kopf < 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != 0) return b;
  if (w <= 0 || h == 0 || h == INT32_MIN || uint64_t(anfang) < 14 + uint64_t(kopf)) return b;
  const int32_t hoehe = h < 0 ? -h : h;
  const int64_t zeile = (int64_t(w) * 3 + 3) & ~int64_t(3);
  if (uint64_t(anfang) + uint64_t(zeile) * uint64_t(hoehe) > d.size()) return b;
  b.daten = d.data() + anfang;
  b.w = w;
  b.h = hoehe;
  b.zeile = zeile;
  b.vonOben = h < 0;
  return b;
}

constexpr int32_t kLaufPreis = 16;  // see KopiereLaeufe

// Whole rows, as the sky tiles: nothing to cut.
template <class Zeile, class Zug>
QUORVANE_INNEN void GanzeZeilenKopieren(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za,
                                        int32_t y0, int32_t y1, Zeile zeile, Zug zug) {
  const Lauf* laeufe = t.laeufe.data();
  const int32_t hoechstens = t.breite / kLaufPreis;
  for (int32_t y = y0; y < y1; ++y, q += qa, z += za) {
    const uint32_t von = t.zeilen[size_t(y)], bis = t.zeilen[size_t(y) + 1] & ~Laeufe::kDicht;
    if ((von & Laeufe::kDicht) || int32_t(bis - von) > hoechstens) {
      zeile(z, q, t.breite);
      continue;
    }
    for (const Lauf* l = laeufe + von; l != laeufe + bis; ++l) zug(z + l->von, q + l->von, l->bis - l->von);
  }
}

// Any other rectangle: each row's runs from the first that reaches into it.
template <class Zeile, class Zug>
QUORVANE_INNEN void GeschnitteneZeilenKopieren(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z,
                                               int32_t za, const RECT& r, Zeile zeile, Zug zug) {
  const int32_t w = r.right - r.left;
  const Lauf* laeufe = t.laeufe.data();
  const size_t links = size_t(r.left / Laeufe::kBlock), rechts = size_t((r.right - 1) / Laeufe::kBlock) + 1;
  const bool bisEnde = rechts >= size_t(t.bloeckeJeZeile);
  for (int32_t y = r.top; y < r.bottom; ++y, q += qa, z += za) {
    const uint32_t von = t.zeilen[size_t(y)], bis = t.zeilen[size_t(y) + 1] & ~Laeufe::kDicht;
    if (von & Laeufe::kDicht) {
      zeile(z, q, w);
      continue;
    }
    const uint16_t* b = t.bloecke.data() + size_t(y) * size_t(t.bloeckeJeZeile);
    const Lauf* l = laeufe + von + b[links];
    const Lauf* ende = laeufe + bis;
    if ((bisEnde ? ende : laeufe + von + b[rechts]) - l > w / kLaufPreis) {
      zeile(z, q, w);
      continue;
    }
    while (l != ende && l->bis <= r.left) ++l;
    for (; l != ende && l->von < r.right; ++l) {
      const int32_t a = std::max<int32_t>(l->von, r.left), e = std::min<int32_t>(l->bis, r.right);
      zug(z + (a - r.left), q + (a - r.left), e - a);
    }
  }
}

// Rows merged without the game's black: the row copier of that key, in BltFast and in the run copies.
struct ZeilenOhneSchwarz {
  QUORVANE_INNEN void operator()(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) const {
    ZeileOhneSchwarz(z, q, n);
  }
};

#ifdef QUORVANE_AVX2
// Both for the game's black, every run moved in line with AVX2.
__attribute__((target("avx2"), flatten)) void GanzeZeilenOhneSchwarzAvx2(const Laeufe& t, const uint16_t* q,
                                                                           int32_t qa, uint16_t* z, int32_t za,
                                                                           int32_t y0, int32_t y1) {
  GanzeZeilenKopieren(t, q, qa, z, za, y0, y1, ZeilenOhneSchwarz{}, ZuegeAvx2{});
}
__attribute__((target("avx2"), flatten)) void GeschnitteneZeilenOhneSchwarzAvx2(const Laeufe& t, const uint16_t* q,
                                                                                  int32_t qa, uint16_t* z, int32_t za,
                                                                                  const RECT& r) {
  GeschnitteneZeilenKopieren(t, q, qa, z, za, r, ZeilenOhneSchwarz{}, ZuegeAvx2{});
}
#endif

// A keyed copy of the sheet rectangle r (q at its top left corner, qa pixels
// per row) to z by the sheet's runs: each run is cut to the rectangle's
// columns and moved whole. A row goes through zeile instead when it is dense,
// or when its runs in the rectangle's blocks are so many for its width that
// merging the row costs less (a run costs about what merging kLaufPreis
// pixels does: the narrow rectangles of sprites and glyphs). With the game's
// black as the key (Schwarz), the AVX2 build where the processor has it.
template <bool Schwarz, class Zeile>
void KopiereLaeufe(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za, const RECT& r,
                   Zeile zeile) {
  const bool ganz = r.left == 0 && r.right == t.breite;
#ifdef QUORVANE_AVX2
  if (Schwarz && MitAvx2())
    return ganz ? GanzeZeilenOhneSchwarzAvx2(t, q, qa, z, za, r.top, r.bottom)
                : GeschnitteneZeilenOhneSchwarzAvx2(t, q, qa, z, za, r);
#endif
  if (ganz) return GanzeZeilenKopieren(t, q, qa, z, za, r.top, r.bottom, zeile, Zuege{});
  GeschnitteneZeilenKopieren(t, q, qa, z, za, r, zeile, Zuege{});
}

// The copy through SDL_BlitSurface (Blitter::SDL*), rectangles already checked.
bool SdlKopie(const Surface::Innen& q, Surface::Innen& z, const RECT& r, int32_t x, int32_t y, bool schluessel) {
  const int32_t key = schluessel ? 1 : 0;
  if (q.sdlSchluessel != key) {
    if (SDL_SetColorKey(q.s, schluessel ? SDL_TRUE : SDL_FALSE, q.schluesselVon) != 0) return false;
    q.sdlSchluessel = key;
  }
  const int32_t rle = g_blitter == Blitter::SDL_RLE ? 1 : 0;
  if (q.sdlRle != rle) {
    if (SDL_SetSurfaceRLE(q.s, rle) != 0) return false;
    q.sdlRle = rle;
  }
  SDL_Rect a{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_Rect b{x, y, a.w, a.h};
  return SDL_BlitSurface(q.s, &a, z.s, &b) == 0;
}

}  // namespace

Surface::Surface(std::unique_ptr<Innen> innen) : innen_(std::move(innen)) {}

Surface::~Surface() {
  if (innen_ && innen_->hinten) {
    innen_->hinten->innen().Holen();
    innen_->hinten->innen().vorne = nullptr;
  }
  if (innen_ && innen_->s) SDL_FreeSurface(innen_->s);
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
      KopiereLaeufe<true>(q.laeufe, qp, qa, zp, za, r, zeile);
    else
      for (int32_t j = 0; j < h; ++j) zeile(zp + int64_t(j) * za, qp + int64_t(j) * qSchritt, w);
  } else {
    const uint16_t von = uint16_t(q.schluesselVon), breite = uint16_t(q.schluesselBis - q.schluesselVon);
    const auto zeile = [von, breite](uint16_t* zz, const uint16_t* qq, int32_t n) {
      ZeileAusserBereich(zz, qq, n, von, breite);
    };
    if (src != this && w > Laeufe::kSchmal && q.LaeufeFuer(q.schluesselVon, q.schluesselBis))
      KopiereLaeufe<false>(q.laeufe, qp, qa, zp, za, r, zeile);
    else
      for (int32_t j = 0; j < h; ++j) zeile(zp + int64_t(j) * za, qp + int64_t(j) * qSchritt, w);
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
    SDL_SetError("no display found");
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
  SDL_Surface* roh = SDL_LoadBMP_RW(rw, 1);
  if (!roh) return DDERR_INVALIDPARAMS;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(roh, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(roh);
  if (!rgb) return DDERR_GENERIC;
  SurfacePtr s = NeueSurface(rgb->w, rgb->h, std::string(name), innen_->zustand, false);
  if (!s) {
    SDL_FreeSurface(rgb);
    return DDERR_GENERIC;
  }
  // 24-bit to RGB565 by dropping the low bits: black stays 0.
  const int32_t a = s->Abstand();
  uint16_t* z = s->Pixel();
  for (int32_t y = 0; y < rgb->h; ++y) {
    const uint8_t* q = static_cast<const uint8_t*>(rgb->pixels) + int64_t(y) * rgb->pitch;
    for (int32_t x = 0; x < rgb->w; ++x) z[int64_t(y) * a + x] = uint16_t(Surface::Farbe(q[3 * x], q[3 * x + 1], q[3 * x + 2]));
  }
  SDL_FreeSurface(rgb);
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

void RegistriereRessource(std::string name, std::vector<uint8_t> bmp) { Registriert()[Klein(name)] = std::move(bmp); }

void EntferneRegistrierteRessourcen() { Registriert().clear(); }

std::span<const uint8_t> FindeRessource(std::string_view name) {
  const std::string k = Klein(name);
  const auto it = Registriert().find(k);
  if (it != Registriert().end()) return {it->second.data(), it->second.size()};
  if (const QuorvaneRessource* t = EingebetteteTabelle()) {
    for (; t->name; ++t)
      if (Klein(t->name) == k && t->end >= t->begin) return {t->begin, size_t(t->end - t->begin)};
  }
  return {};
}

}  // namespace dd
