// libFuzzer target: random input through the whole program, from start-up
// on, headless, on the fake clock: keys, characters, mouse, focus and the
// window hidden and shown, under a clock schedule the input chooses. After
// every frame the game's invariants must hold (Invarianten in Wiedergabe.h):
// the player on the ring between 12800 and 25600, every position in its
// range, every count within its array, fuel within 0..1000, lives never
// negative, ground cells only -1, 0 or 1. A failure that escapes the
// program, or a sanitizer report, is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fund.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "game/Runde.h"
#include "platform/Ereignisse.h"

using namespace wg;

namespace {

constexpr int32_t Tasten[] = {VK_LINKS, VK_RECHTS, VK_OBEN, VK_UNTEN, VK_Y, VK_P, 13, 8, 65, 32};

win::Ereignis Ereignis(win::Ereignis::Art a, int32_t code = 0, float x = 0, float y = 0) {
  win::Ereignis e;
  e.art = a;
  e.code = code;
  e.x = x;
  e.y = y;
  e.knopf = (a == win::Ereignis::Art::MouseDown || a == win::Ereignis::Art::MouseUp) ? 1 : 0;
  return e;
}

}  // namespace

// Each input: a first byte (bit 0: start a round at once; bits 1..3: the
// clock schedule), then groups of three bytes: a pause before the event
// (in 2 ms), its kind, its argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  if (n < 1 || n > 3 * 300) return 0;
  using A = win::Ereignis::Art;
  Skript sk;
  sk.saat = 1u + d[0];
  uint32_t t = 200;
  if (d[0] & 1) {
    sk.eingaben.push_back({t, Ereignis(A::MouseUp, 0, 320, 300)});
    sk.eingaben.push_back({t + 300, Ereignis(A::MouseMove, 0, 110, 205)});
    sk.eingaben.push_back({t + 320, Ereignis(A::MouseDown, 0, 110, 205)});
    sk.eingaben.push_back({t + 340, Ereignis(A::MouseUp, 0, 110, 205)});
    t += 400;
  }
  // The window reports focus and visibility on a change only; so does this.
  bool fokus = true, sichtbar = true;
  for (size_t i = 1; i + 2 < n; i += 3) {
    t += uint32_t(d[i]) * 2;
    const uint8_t a = d[i + 2];
    const float mx = float((a % 16) * 40 + 20), my = float((a / 16) * 30 + 15);
    switch (d[i + 1] % 16) {
      case 0: case 1: sk.eingaben.push_back({t, Ereignis(A::KeyDown, Tasten[a % 10])}); break;
      case 2: case 3: sk.eingaben.push_back({t, Ereignis(A::KeyUp, Tasten[a % 10])}); break;
      case 4: sk.eingaben.push_back({t, Ereignis(A::KeyPress, a == 27 ? 28 : a)}); break;
      case 5: sk.eingaben.push_back({t, Ereignis(A::MouseMove, 0, mx, my)}); break;
      case 6: sk.eingaben.push_back({t, Ereignis(A::MouseDown, 0, mx, my)}); break;
      case 7: sk.eingaben.push_back({t, Ereignis(A::MouseUp, 0, mx, my)}); break;
      case 8:
        if (fokus) sk.eingaben.push_back({t, Ereignis(A::LostFocus)});
        fokus = false;
        break;
      case 9:
        if (!fokus) sk.eingaben.push_back({t, Ereignis(A::GotFocus)});
        fokus = true;
        break;
      case 10:
        if (sichtbar) sk.eingaben.push_back({t, Ereignis(A::Hidden)});
        sichtbar = false;
        break;
      case 11:
        if (!sichtbar) sk.eingaben.push_back({t, Ereignis(A::Shown)});
        sichtbar = true;
        break;
      case 12:  // a key held for a while
        sk.eingaben.push_back({t, Ereignis(A::KeyDown, Tasten[a % 10])});
        sk.eingaben.push_back({t + 40u * (a % 32), Ereignis(A::KeyUp, Tasten[a % 10])});
        t += 40u * (a % 32);
        break;
      case 13: sk.eingaben.push_back({t, Ereignis(A::KeyPress, 27)}); break;
      default: break;  // time passes
    }
  }
  // The end: the window back, then Escape.
  if (!sichtbar) sk.eingaben.push_back({t + 3000, Ereignis(A::Shown)});
  if (!fokus) sk.eingaben.push_back({t + 3000, Ereignis(A::GotFocus)});
  sk.eingaben.push_back({t + 3100, Ereignis(A::KeyPress, 27)});

  if (std::getenv("QUORVANE_FUZZ_ZEIGEN")) std::fprintf(stderr, "%s", SkriptSchreiben(sk).c_str());
  static const Takt takte[] = {Takt::Stetig, Takt::Zittern, Takt::Stocken, Takt::Wende31, Takt::Wende32, Takt::Fest};
  Optionen o;
  o.takt = takte[(d[0] >> 1) % 6];
  o.grenze = t + 20000;
  SpielenUndPruefen(sk, o, true);
  return 0;
}
