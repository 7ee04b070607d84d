// A playback's controls: Space pauses and resumes, Right (or +) doubles the
// speed up to 8x, Left (or -) halves it back to 1x; each change shows on the
// layer's display. The playback's clock is real time times the speed, and
// stands while paused; what the game sees is the recording's own clock all
// the same, so the game plays as recorded at any speed.
#pragma once

#include <cstdint>

#include "platform/Ereignisse.h"

namespace win {

constexpr int32_t kTempoHoechstens = 8;

// The recording's time played by the real time echt: rebased on every change.
class Abspieluhr {
 public:
  void Start(uint32_t echt, uint32_t stand = 0);
  uint32_t Stand(uint32_t echt) const;
  void Pause(uint32_t echt, bool an);
  // Twice as fast (+1) or half as fast (-1), within 1x .. kTempoHoechstens.
  void Schneller(uint32_t echt, int32_t richtung);
  bool Pausiert() const { return pausiert_; }
  int32_t Tempo() const { return tempo_; }
  // Whether the game's next frame is shown: at n times the speed only every
  // n-th is, since each shown frame waits for the display's refresh, which
  // would hold the playback to 1x.
  bool BildZeigen() { return tempo_ == 1 || pausiert_ || ++bilder_ % uint32_t(tempo_) == 0; }

 private:
  uint32_t echt_ = 0, stand_ = 0;
  uint32_t bilder_ = 0;
  int32_t tempo_ = 1;
  bool pausiert_ = false;
};

// The running playback's clock (one at a time).
Abspieluhr& Wiedergabeuhr();

// A live key during a playback: true when it was one of the controls (then
// applied and shown).
bool Abspieltaste(const Ereignis& e);

// The playback's speed and pause (and whether its end is held) for the
// page's buttons; nothing on the desktop.
void AbspielstandMelden(bool ende = false);

}  // namespace win
