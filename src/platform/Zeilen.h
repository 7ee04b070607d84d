// The row copies of a colour-keyed copy, as plain functions on rows of
// RGB565 pixels (no surfaces, no SDL): the merges of a row without the
// game's black or outside any key range, the narrow rectangles whose width
// is fixed when compiled, and the moves of one run of opaque pixels. The
// bodies are in line in every row loop, so they live here with internal
// linkage: each source that includes this header compiles its own copy for
// its own instruction set (the AVX2 source compiles them for AVX2), and no
// copy of one build can stand in for another's at link time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dd {

// The copy of a rectangle kFestVon..kFestBis pixels wide, row by row: z and
// q at its top left corner, za and qa pixels per row, h rows.
using FestKopie = void (*)(uint16_t*, int32_t, const uint16_t*, int32_t, int32_t);
constexpr int32_t kFestVon = 8, kFestBis = 48;
// The copy of rectangles w pixels wide, kFestVon <= w <= kFestBis, key the
// game's black: the AVX2 build where the processor has it and BreiteZuege allows it.
FestKopie FestFuer(int32_t w);
// True where the AVX2 build is there, the processor has it and BreiteZuege allows it.
bool MitAvx2();

namespace {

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

// Any key range von..von + breite: a source pixel outside it replaces the target's.
inline void ZeileAusserBereich(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n, uint16_t von,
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

// Rows merged without the game's black: the row copier of that key, in BltFast and in the run copies.
struct ZeilenOhneSchwarz {
  QUORVANE_INNEN void operator()(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) const {
    ZeileOhneSchwarz(z, q, n);
  }
};

// Builds a table of row copies for the widths Von.. from a family F<N>.
template <template <int32_t> class F, int32_t Von, size_t... I>
constexpr std::array<FestKopie, sizeof...(I)> FestTabelle(std::index_sequence<I...>) {
  return {F<Von + int32_t(I)>::Kopie...};
}

}  // namespace

}  // namespace dd
