// The row copies built for processors with AVX2: this source alone is
// compiled with AVX2 (its own flags, so every function in it may use it),
// and the baseline build chooses it when the program runs. The bodies of
// the row copies and of the run walks are those of Zeilen.h and Laeufe.h,
// compiled here a second time with internal linkage. What this source
// takes from the standard library (vector and array access, min, max) may
// be shared at link time with the baseline build in an unoptimised build:
// it must stay integer and pointer code, which AVX2 does not change.
#include "platform/ZeilenAvx2.h"

#ifdef QUORVANE_AVX2
#if !defined(__AVX2__)
#error "ZeilenAvx2.cpp is compiled with AVX2 (see CMakeLists.txt)"
#endif

namespace dd::avx2 {

namespace {

// The baseline build (SSE2, and everything outside x86-64, the browser
// included) calls memcpy for each run longer than 32; this one moves every
// run of sixteen pixels or more with 256-bit loads and stores in line.
// That call is most of what a sparse sky tile and the mountains cost.
#define QUORVANE_AVX2_INNEN __attribute__((always_inline)) inline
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
  QUORVANE_AVX2_INNEN void operator()(uint16_t* __restrict z, const uint16_t* __restrict q, int32_t n) const {
    KopiereAvx2(z, q, n);
  }
};
// Narrow rectangles of sixteen pixels and more in merges of sixteen: a row
// of an 18-pixel lamp in two instead of three, of a 25-pixel ground tile in
// two instead of four.
template <int32_t N>
__attribute__((flatten)) void FestOhneSchwarzAvx2(uint16_t* __restrict z, int32_t za, const uint16_t* __restrict q,
                                                  int32_t qa, int32_t h) {
  FestZeilen<Sechzehn, N>(z, za, q, qa, h);
}
template <int32_t N>
struct FestAvx2 {
  static constexpr FestKopie Kopie = &FestOhneSchwarzAvx2<N>;
};
constexpr auto kFestAvx2 = FestTabelle<FestAvx2, kFestVon>(std::make_index_sequence<size_t(kFestBis - kFestVon + 1)>());

#undef QUORVANE_AVX2_INNEN

}  // namespace

FestKopie FestFuer(int32_t w) { return kFestAvx2[size_t(w - kFestVon)]; }

// Both for the game's black, every run moved in line with AVX2.
__attribute__((flatten)) void GanzeZeilenOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z,
                                                     int32_t za, int32_t y0, int32_t y1) {
  GanzeZeilenKopieren(t, q, qa, z, za, y0, y1, ZeilenOhneSchwarz{}, ZuegeAvx2{});
}
__attribute__((flatten)) void GeschnitteneZeilenOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa,
                                                            uint16_t* z, int32_t za, const RECT& r) {
  GeschnitteneZeilenKopieren(t, q, qa, z, za, r, ZeilenOhneSchwarz{}, ZuegeAvx2{});
}

}  // namespace dd::avx2
#endif
