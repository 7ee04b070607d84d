// The choice between the row copies' builds, and the tables of narrow copies.
#include "platform/Zeilen.h"

#include "platform/DirectDraw.h"
#include "platform/ZeilenAvx2.h"

namespace dd {

namespace {

bool g_breiteZuege = true;  // BreiteZuege

template <int32_t N>
struct Fest {
  static constexpr FestKopie Kopie = &FestOhneSchwarz<N>;
};
// kFest[w - kFestVon] copies rectangles w pixels wide.
constexpr auto kFest = FestTabelle<Fest, kFestVon>(std::make_index_sequence<size_t(kFestBis - kFestVon + 1)>());

}  // namespace

void BreiteZuege(bool erlaubt) { g_breiteZuege = erlaubt; }

bool MitAvx2() {
#ifdef QUORVANE_AVX2
  static const bool da = __builtin_cpu_supports("avx2");
  return da && g_breiteZuege;
#else
  return false;
#endif
}

FestKopie FestFuer(int32_t w) {
#ifdef QUORVANE_AVX2
  if (w >= avx2::kFestVon && MitAvx2()) return avx2::FestFuer(w);
#endif
  return kFest[size_t(w - kFestVon)];
}

}  // namespace dd
