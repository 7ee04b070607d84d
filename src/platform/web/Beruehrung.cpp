// The phone's input (web/beruehrung.js draws it): the round's touch buttons
// and the device keyboard of the name entry. The page keeps which buttons
// the fingers hold and what was typed; at each event point that becomes the
// game's own keys: in a round the actions' keys, held together with the
// pads' (Steuergeraet.h), whatever keys the settings bind them to; on the
// name entry characters,
// Backspace and Enter. The page is told what the input means now, so that
// it shows the buttons in a round and the text field on the name entry. A
// playback takes no live input, and without the focus nothing is held.
#include <emscripten.h>

#include <array>
#include <span>

#include "platform/Ereignisse.h"
#include "platform/Innen.h"
#include "platform/Steuergeraet.h"
#include "platform/web/Browser.h"

// clang-format off
EM_JS(int, quorvane_beruehrt, (), { return Module['beruehrt'] | 0; });
// The next character typed on the page (Windows-1252), -1 when there is none.
EM_JS(int, quorvane_getippt, (), {
  var z = Module['getippt'];
  return z && z.length ? z.shift() : -1;
});
EM_JS(void, quorvane_eingabeart_melden, (int art), {
  Module['eingabeart'] = ['menue', 'runde', 'name'][art];
  window.dispatchEvent(new CustomEvent('quorvane-eingabe', { detail: Module['eingabeart'] }));
});
// clang-format on

namespace win::web {

namespace {

// The page's buttons, bit by bit: left, right, up, down, take/drop, pause.
constexpr std::array<int32_t, 6> kKnopfTasten = {Taste::Links, Taste::Rechts, Taste::Hoch,
                                                 Taste::Runter, Taste::Y,      Taste::P};

int g_gemeldet = -1;  // the input kind the page was told last

}  // namespace

void Beruehrung() {
  Fenster::Innen& in = Fenster::Instanz().innen();
  const Eingabeart art = AktuelleEingabeart();
  if (int(art) != g_gemeldet) {
    g_gemeldet = int(art);
    quorvane_eingabeart_melden(g_gemeldet);
  }
  const bool live = !(MitschnittLaeuft() && !MitschnittNimmtAuf()) && in.fokus && !in.verborgen;
  const int maske = live && art == Eingabeart::Runde ? quorvane_beruehrt() : 0;
  std::array<int32_t, kKnopfTasten.size()> gehalten{};
  size_t n = 0;
  for (size_t i = 0; i < kKnopfTasten.size(); ++i)
    if (maske & (1 << i)) gehalten[n++] = kKnopfTasten[i];
  BeruehrteTasten(std::span<const int32_t>(gehalten.data(), n));
  // Typed only into an open name entry; anything else typed is dropped.
  for (int c; (c = quorvane_getippt()) >= 0;)
    if (live && art == Eingabeart::Name) in.Neu(Ereignis::Art::KeyPress, c);
}

}  // namespace win::web
