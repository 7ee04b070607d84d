// A playback's controls (see Abspielen.h).
#include "platform/Abspielen.h"

#include <algorithm>
#include <string>

#include "platform/Einblendung.h"
#include "platform/Innen.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace win {

// From real time echt on, the clock reads stand; speed and pause stay as they were.
void Abspieluhr::Start(uint32_t echt, uint32_t stand) {
  echt_ = echt;
  stand_ = stand;
}

uint32_t Abspieluhr::Stand(uint32_t echt) const {
  // With echt_ 1000, stand_ 500 and speed 4, echt 1100 gives 500 + 100 * 4 = 900. The unsigned
  // difference stays right when the tick count wraps.
  return pausiert_ ? stand_ : stand_ + (echt - echt_) * uint32_t(tempo_);
}

void Abspieluhr::Pause(uint32_t echt, bool an) {
  // Must come before pausiert_ changes: pausing keeps the time reached so far, and resuming counts
  // from now, so the paused stretch is left out.
  Start(echt, Stand(echt));
  pausiert_ = an;
}

void Abspieluhr::Schneller(uint32_t echt, int32_t richtung) {
  Start(echt, Stand(echt));
  // The clamp holds the ends: 8 doubled gives 16, cut to 8; 1 halved gives 0, raised to 1.
  tempo_ = std::clamp(richtung > 0 ? tempo_ * 2 : tempo_ / 2, 1, kTempoHoechstens);
}

Abspieluhr& Wiedergabeuhr() {
  static Abspieluhr u;
  return u;
}

bool Abspieltaste(const Ereignis& e) {
  if (e.art != Ereignis::Art::KeyDown) return false;
  Abspieluhr& u = Wiedergabeuhr();
  const uint32_t jetzt = EchteTicks();
  switch (e.code) {
    case Taste::Leer:
      u.Pause(jetzt, !u.Pausiert());
      break;
    case Taste::Rechts:
    case Taste::Plus:
    case Taste::ZiffernPlus:
      u.Schneller(jetzt, 1);
      break;
    case Taste::Links:
    case Taste::Minus:
    case Taste::ZiffernMinus:
      u.Schneller(jetzt, -1);
      break;
    default:
      // Other keys leave before the display and the report.
      return false;
  }
  Einblenden(u.Pausiert() ? "PAUSE" : "WIEDERGABE " + std::to_string(u.Tempo()) + "x");
  AbspielstandMelden();
  return true;
}

void AbspielstandMelden(bool ende) {
#ifdef __EMSCRIPTEN__
  web::Wiedergabestand(Wiedergabeuhr().Tempo(), Wiedergabeuhr().Pausiert(), ende);
#else
  (void)ende;
#endif
}

}  // namespace win
