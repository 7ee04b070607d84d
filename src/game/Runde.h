// The round's clock (tick counts and game time), pause and score.
#pragma once

#include <cstdint>

struct Rundenstand {
  int32_t RundenStart = 0;
  int32_t Spielzeit = 0;
  int32_t TickJetzt = 0;
  int32_t TickVorher = 0;
  int32_t BildZeit = 0;
  float Schritt = 0;
  bool Pause = false;
  int32_t Punkte = 0;
  int32_t GameOverZeit = 0;
};
