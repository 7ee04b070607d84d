// The menus without a mouse (see Menuefuehrung.h). Every key here becomes
// the pointer events a mouse would make: a move onto the target, a press
// and a release there. The game's handlers see nothing else, so its rules
// stay those of the mouse, and the keys themselves still reach it as before.
#include "platform/Menuefuehrung.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Innen.h"
#include "platform/System.h"

namespace win {

namespace {

struct Lage {
  Menueseite seite = Menueseite::Keine;
  int32_t regler = kReglerOben;
};

Lage& L() {
  static Lage l;
  return l;
}

constexpr int32_t kQuit = 5;  // the END page's QUIT button, after the four

// The target under the pointer: a button 1..4, QUIT (on its page), or 0.
// The same bounds as the game's own hit tests.
int32_t Ziel(int32_t x, int32_t y) {
  if (x > 50 && x < 185 && y > 184 && y < 356) return std::min(4, (y - 184) / 43 + 1);
  if (L().seite == Menueseite::Ende && x > 516 && x < 566 && y > 360 && y < 410) return kQuit;
  return 0;
}

// The menus' keys act on the game's own menus: never while a playback runs.
Menueseite Seite() {
  return MitschnittLaeuft() && !MitschnittNimmtAuf() ? Menueseite::Keine : L().seite;
}

Punkt Mitte(int32_t ziel) { return ziel == kQuit ? kQuitMitte : KnopfMitte(ziel); }

void Zeigerereignis(Fenster::Innen& in, Ereignis::Art art, Punkt p, int32_t knopf) {
  Ereignis e;
  e.art = art;
  e.knopf = knopf;
  e.x = float(p.x);
  e.y = float(p.y);
  in.uebersetzt.push_back(e);
}

Punkt Zeiger() {
  Punkt p;
  GetCursorPos(p.x, p.y);
  return p;
}

void Gehe(Fenster::Innen& in, Punkt p) {
  SetCursorPos(p.x, p.y);
  Zeigerereignis(in, Ereignis::Art::MouseMove, p, 0);
}

void Klick(Fenster::Innen& in, Punkt p) {
  Zeigerereignis(in, Ereignis::Art::MouseDown, p, 1);
  Zeigerereignis(in, Ereignis::Art::MouseUp, p, 1);
}

void Waehle(Fenster::Innen& in, int32_t ziel) {
  const Punkt p = Mitte(ziel);
  Gehe(in, p);
  Klick(in, p);
}

// The knob dragged from where it is to y, and the pointer back where it was.
void Regler(Fenster::Innen& in, int32_t y) {
  const Punkt zurueck = Zeiger();
  const int32_t neu = std::clamp(y, kReglerOben, kReglerUnten);
  if (neu == L().regler) return;
  Zeigerereignis(in, Ereignis::Art::MouseDown, {kReglerX, L().regler}, 1);
  Zeigerereignis(in, Ereignis::Art::MouseMove, {kReglerX, neu}, 1);
  Zeigerereignis(in, Ereignis::Art::MouseUp, {kReglerX, neu}, 1);
  Zeigerereignis(in, Ereignis::Art::MouseMove, zurueck, 0);
  L().regler = neu;
}

}  // namespace

Punkt KnopfMitte(int32_t knopf) { return {117, 205 + 43 * (knopf - 1)}; }

void SetzeMenueseite(Menueseite seite, int32_t reglerY) {
  L().seite = seite;
  L().regler = std::clamp(reglerY, kReglerOben, kReglerUnten);
}

void Fenster::Innen::Menueschritt(int32_t richtung) {
  const Menueseite s = Seite();
  if (s == Menueseite::Keine || s == Menueseite::Startbild) return;
  const int32_t n = s == Menueseite::Ende ? kQuit : 4;
  const Punkt p = Zeiger();
  const int32_t jetzt = Ziel(p.x, p.y);
  int32_t ziel = 0;
  if (jetzt == 0) ziel = richtung > 0 ? 1 : n;
  else ziel = (jetzt - 1 + richtung + n) % n + 1;
  Gehe(*this, Mitte(ziel));
}

void Fenster::Innen::Menuetaste(int32_t vk, int32_t shift) {
  const Menueseite s = Seite();
  if (s == Menueseite::Keine || (shift & 6) != 0) return;  // Ctrl and Alt are the system's
  const bool waehlen = vk == Taste::Enter || vk == Taste::Leer;
  if (s == Menueseite::Startbild) {
    if (waehlen) Klick(*this, Zeiger());
    return;
  }
  if (waehlen) {
    if (s == Menueseite::Ende && vk == Taste::Enter) return Waehle(*this, kQuit);
    const Punkt p = Zeiger();
    const int32_t ziel = Ziel(p.x, p.y);
    return Waehle(*this, ziel ? ziel : 1);
  }
  if (vk == Taste::Tab) return Menueschritt((shift & 1) ? -1 : 1);
  if (vk != Taste::Hoch && vk != Taste::Runter) return;
  const int32_t richtung = vk == Taste::Hoch ? -1 : 1;
  if (s == Menueseite::Hilfe) return Regler(*this, L().regler + richtung * kReglerSchritt);
  Menueschritt(richtung);
}

void Fenster::Innen::Menuerad(int32_t stufen) {
  if (Seite() == Menueseite::Hilfe && stufen != 0) Regler(*this, L().regler - stufen * kReglerSchritt);
}

bool Fenster::Innen::Menueblaettern(int32_t x, int32_t y) {
  if (Seite() != Menueseite::Hilfe) return false;
  if (x <= 552 || x >= 568 || y <= 160 || y >= 312) return false;  // the game's track
  if (std::abs(y - L().regler) <= 5) return false;                 // on the knob: the game drags it
  Regler(*this, L().regler + (y < L().regler ? -kReglerSeite : kReglerSeite));
  return true;
}

}  // namespace win
