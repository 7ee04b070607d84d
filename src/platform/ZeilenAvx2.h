// The AVX2 build of the row copies (ZeilenAvx2.cpp, compiled for AVX2 on
// x86-64 only, where the build defines QUORVANE_AVX2). Called only where
// MitAvx2() says the processor has it.
#pragma once

#include <cstdint>

#include "platform/Laeufe.h"

#ifdef QUORVANE_AVX2
namespace dd::avx2 {

// Narrow rectangles of kFestVon..kFestBis pixels in merges of sixteen.
constexpr int32_t kFestVon = 16;
FestKopie FestFuer(int32_t w);
// The keyed copies by runs for the game's black, every run moved in line.
void GanzeZeilenOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za, int32_t y0,
                            int32_t y1);
void GeschnitteneZeilenOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za,
                                   const RECT& r);

}  // namespace dd::avx2
#endif
