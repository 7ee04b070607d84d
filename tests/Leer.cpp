/*
 * Passes once the test program builds and runs; no game code is exercised.
 */
#include <gtest/gtest.h>
TEST(Aufbau, Baut) { SUCCEED(); }
