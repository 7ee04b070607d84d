// libFuzzer target: a file handed to --wiedergabe, as text. What the player's
// reader refuses is fine (it ends with one line); what it takes must be
// written back by the script writer into a text that reads again as the
// same script and writes again as the same text, and must play through the
// whole game, headless on the test driver, with the game's invariants
// holding after every frame (Invarianten in Wiedergabe.h). A script without
// a recorded clock (a test script) plays on the steady schedule and ends
// with the window shown, the focus back and Escape. A failure that escapes
// the program, a refusal of the written text, a difference between the two
// readings, or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Fund.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "platform/Aufnahme.h"

using namespace wg;

namespace {

[[noreturn]] void Fund(const char* was, const std::string& mehr) {
  std::fprintf(stderr, "%s\n%s\n", was, mehr.c_str());
  std::abort();
}

bool Gleich(const win::Ereignis& a, const win::Ereignis& b) {
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  return a.art == b.art && a.code == b.code && bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) &&
         a.knopf == b.knopf && a.shift == b.shift;
}

bool Gleich(const Skript& a, const Skript& b) {
  if (a.saat != b.saat || a.hiscore != b.hiscore || a.uhr != b.uhr || a.eingaben.size() != b.eingaben.size())
    return false;
  if (a.uhr.empty() && a.wende != b.wende) return false;
  for (size_t i = 0; i < a.eingaben.size(); ++i)
    if (a.eingaben[i].t != b.eingaben[i].t || !Gleich(a.eingaben[i].e, b.eingaben[i].e)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  if (n > 8192) return 0;
  const std::string text(reinterpret_cast<const char*>(d), n);
  std::string fehler;
  // A test script (no clock) is read by the driver's reader, a recording by the player's.
  Skript s;
  try {
    s = SkriptLesen(text);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (!s.uhr.empty()) {
    std::optional<Skript> r = win::AufnahmeAusText(text, "fuzz", fehler);
    if (!r) return 0;
    s = std::move(*r);
  }
  if (fehler.find('\n') != std::string::npos) Fund("the reason has more than one line", fehler);

  const std::string geschrieben = SkriptSchreiben(s);
  Skript wieder;
  try {
    wieder = SkriptLesen(geschrieben);
  } catch (const std::runtime_error& e) {
    Fund("the written script does not read back", std::string(e.what()) + "\n" + geschrieben);
  }
  if (!Gleich(s, wieder)) Fund("the written script reads back as another", geschrieben);
  if (SkriptSchreiben(wieder) != geschrieben) Fund("writing it again gives another text", geschrieben);
  if (!s.uhr.empty() && !win::AufnahmeAusText(geschrieben, "fuzz", fehler)) Fund("the player refuses the written recording", fehler);

  // The end of a script without a clock: the window back, then Escape.
  uint32_t ende = s.eingaben.empty() ? 0 : s.eingaben.back().t;
  if (s.uhr.empty()) {
    bool fokus = true, sichtbar = true;
    for (const Eingabe& e : s.eingaben) {
      using A = win::Ereignis::Art;
      if (e.e.art == A::LostFocus || e.e.art == A::GotFocus) fokus = e.e.art == A::GotFocus;
      if (e.e.art == A::Hidden || e.e.art == A::Shown) sichtbar = e.e.art == A::Shown;
    }
    if (ende > 120000) return 0;  // two minutes of fake clock at most
    win::Ereignis e;
    if (!sichtbar) {
      e.art = win::Ereignis::Art::Shown;
      s.eingaben.push_back({ende + 3000, e});
    }
    if (!fokus) {
      e.art = win::Ereignis::Art::GotFocus;
      s.eingaben.push_back({ende + 3000, e});
    }
    e.art = win::Ereignis::Art::KeyPress;
    e.code = 27;
    s.eingaben.push_back({ende + 3100, e});
  }

  Optionen o;
  o.grenze = s.uhr.empty() ? ende + 20000 : 0xFFFFFFFFu;
  SpielenUndPruefen(s, o, s.uhr.empty());
  return 0;
}
