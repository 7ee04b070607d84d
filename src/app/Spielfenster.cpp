// The game window object: construction, the random generator, and letting
// pending window events run (each one goes to its Form_ handler).
#include "app/Spielfenster.h"

#include "app/Fenster.h"

Spielfenster::Spielfenster() = default;
Spielfenster::~Spielfenster() = default;

void Spielfenster::Randomize(uint64_t saat) { ZufallsZustand = saat; }

// SplitMix64; the top 24 bits of each draw give the float, so every value is
// a multiple of 2^-24 in [0, 1) and exact in single precision.
float Spielfenster::Rnd() {
  ZufallsZustand += 0x9E3779B97F4A7C15ull;
  uint64_t z = ZufallsZustand;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void Spielfenster::DoEvents() {
  win::Fenster& f = win::Fenster::Instanz();
  f.Ereignispunkt();
  win::Ereignis e;
  while (f.HoleEreignis(e)) {
    using A = win::Ereignis::Art;
    switch (e.art) {
      case A::KeyDown: Form_KeyDown(e.code, e.shift); break;
      case A::KeyUp: Form_KeyUp(e.code, e.shift); break;
      case A::KeyPress: Form_KeyPress(e.code); break;
      case A::MouseDown: Form_MouseDown(e.knopf, e.shift, e.x, e.y); break;
      case A::MouseMove: Form_MouseMove(e.knopf, e.shift, e.x, e.y); break;
      case A::MouseUp: Form_MouseUp(e.knopf, e.shift, e.x, e.y); break;
      case A::Activate: Form_Activate(); break;
      case A::GotFocus: Form_GotFocus(); break;
      case A::LostFocus: Form_LostFocus(); break;
      case A::Paint: Form_Paint(); break;
      case A::Hidden:
      case A::Shown: break;  // only the lost state follows them (ExModeActive)
      case A::Close: EndIt(0); break;
    }
  }
}
