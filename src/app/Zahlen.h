// The game's numeric rules, in one place: a float turned into a whole number,
// a count that a loop over a fixed array may use, arithmetic on the 32-bit
// millisecond tick counter, and sine and cosine rounded the same everywhere.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "app/Fehler.h"
#if defined(QUORVANE_QUAD)
#include <quadmath.h>
#endif

// A float turned into a whole number: the nearest one, halves to the even
// neighbour (the default rounding mode, which the game never changes). A
// result outside 32 bits, or NaN, is an overflow: the step that asked for it
// fails (Fehlschlag), and its owner abandons the frame or the round.
[[noreturn]] void Ueberlauf(double v);  // throws the overflow's Fehlschlag

// rint, not nearbyint: the same value in the same mode, but nearbyint saves
// and restores the floating-point status around it to keep the inexact flag
// clear, which nothing here reads; that cost a quiet frame about 2 %.
inline int32_t Gerundet(double v) {
  const double r = std::rint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) [[unlikely]]
    Ueberlauf(v);
  return static_cast<int32_t>(r);
}

// A count as a loop over entries 1..hoechstens of an array may use it.
inline int32_t Anzahl(int32_t n, int32_t hoechstens) { return std::clamp<int32_t>(n, 0, hoechstens); }

// a - b and a + b on the tick counter, modulo 2^32: an interval comes out
// right across the counter's wrap, as long as it is shorter than 2^31 ms.
inline int32_t TickAbstand(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// The time from b to a on the counter, at most hoechstens. A difference that
// reads negative is an interval of 2^31 ms or more (b long ago, tick 0 at
// the first measurement while the counter reads past 2^31): also the most.
inline int32_t TickAbstandHoechstens(int32_t a, int32_t b, int32_t hoechstens) {
  const int32_t d = TickAbstand(a, b);
  return d < 0 || d > hoechstens ? hoechstens : d;
}
inline int32_t TickSumme(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Sine and cosine the same on the desktop and in the browser: the nearest
// double to the true value, computed in 113-bit precision and rounded once.
// The C libraries' own double functions differ in the last bit (the
// browser's musl is one off for a cannon shot's height in the replay corpus;
// glibc is not the nearest double for about 1 in 700 random arguments).
// Where long double carries 113 bits (the browser's wasm, aarch64) its
// functions serve; on x86-64 the compiler's __float128 with libquadmath
// (QUORVANE_QUAD, set by the build where it links); elsewhere the C
// library's double functions stand.
inline double Sinus(double x) {
#if LDBL_MANT_DIG >= 113
  return static_cast<double>(std::sin(static_cast<long double>(x)));
#elif defined(QUORVANE_QUAD)
  return static_cast<double>(sinq(static_cast<__float128>(x)));
#else
  return std::sin(x);
#endif
}
inline double Kosinus(double x) {
#if LDBL_MANT_DIG >= 113
  return static_cast<double>(std::cos(static_cast<long double>(x)));
#elif defined(QUORVANE_QUAD)
  return static_cast<double>(cosq(static_cast<__float128>(x)));
#else
  return std::cos(x);
#endif
}
