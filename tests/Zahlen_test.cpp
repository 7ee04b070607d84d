// The numeric rules: rounding to the nearest whole number with halves to the
// even neighbour and an overflow failure outside 32 bits, the loop count
// limited to its array, and tick arithmetic modulo 2^32.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/Zahlen.h"

namespace {

TEST(Gerundet, NearestWithHalvesToTheEvenNeighbour) {
  struct Fall {
    double v;
    int32_t soll;
  };
  const Fall faelle[] = {
      {0.5, 0},     {1.5, 2},     {2.5, 2},     {3.5, 4},     {-0.5, 0},   {-1.5, -2},  {-2.5, -2},
      {0.49999999999999994, 0},   {2.5000000000000004, 3},    {-2.5000000000000004, -3}, {-0.0, 0},
      {1.4, 1},     {1.6, 2},     {-1.4, -1},   {-1.6, -2},   {42.5, 42},  {85.5, 86},
      {2147483647.0, 2147483647}, {2147483647.4, 2147483647}, {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},  // the even neighbour is still inside
      {-2147483647.5, -2147483647 - 1}, {2147483646.5, 2147483646},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Gerundet(f.v), f.soll) << f.v;
}

TEST(Gerundet, OutsideThirtyTwoBitsOrNotANumberIsAnOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, 1e300, -1e300, inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()}) {
    try {
      Gerundet(v);
      ADD_FAILURE() << v << " gave a whole number";
    } catch (const Fehlschlag& f) {
      EXPECT_EQ(f.code, Fehlercode::Ueberlauf) << v;
    }
  }
}

TEST(Anzahl, LimitedToTheEntriesOfItsArray) {
  EXPECT_EQ(Anzahl(-5, 20), 0);
  EXPECT_EQ(Anzahl(0, 20), 0);
  EXPECT_EQ(Anzahl(7, 20), 7);
  EXPECT_EQ(Anzahl(20, 20), 20);
  EXPECT_EQ(Anzahl(21, 20), 20);
  EXPECT_EQ(Anzahl(std::numeric_limits<int32_t>::max(), 2), 2);
}

TEST(Tick, IntervalsComeOutRightAcrossTheWrap) {
  const int32_t kurzVorEnde = static_cast<int32_t>(0xFFFFFFF0u);  // 16 ms before the counter wraps
  EXPECT_EQ(TickAbstand(20, kurzVorEnde), 36);
  EXPECT_EQ(TickAbstand(kurzVorEnde, 20), -36);
  EXPECT_EQ(TickSumme(kurzVorEnde, 36), 20);
  // Across 2^31, where the signed reading of the counter turns negative.
  const int32_t vor = std::numeric_limits<int32_t>::max() - 9, nach = std::numeric_limits<int32_t>::min() + 5;
  EXPECT_EQ(TickAbstand(nach, vor), 15);
  EXPECT_EQ(TickSumme(vor, 15), nach);
  EXPECT_EQ(TickSumme(TickSumme(vor, TickAbstand(nach, vor)), -15), vor);
}

}  // namespace
