// Game controllers over SDL's game-controller API. Each pad's buttons and
// axes are kept as its events report them; what the pads ask for together
// (a key held while any pad holds it) is compared with what was last sent,
// and only the difference goes to the game as key or mouse events. So a pad
// unplugged while it holds a key releases it, and two pads never fight.
// Without the focus the pads ask for nothing (as the keyboard types nothing),
// but their state is still followed, so nothing sticks when the focus returns.
#include "platform/Steuergeraet.h"

#include "platform/Belegung.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Einblendung.h"
#include "platform/Innen.h"
#include "platform/System.h"

namespace win {

namespace {

constexpr int32_t kTotzone = 10000;          // stick travel that counts as rest
constexpr double kZeigerTempo = 0.5;         // pointer pixels per ms at full travel
constexpr uint32_t kSchrittMax = 50;         // longer gaps move the pointer no further
constexpr uint32_t kBeendenNach = 1000;      // Back and Start held this long quit
constexpr int32_t kNameMax = 8;
constexpr uint32_t kSucheAlle = 100;         // ms between looks for a new pad while none is present
constexpr int32_t kZeichenAnzahl = int32_t(sizeof kPadZeichen) - 1;

struct Pad {
  SDL_GameController* gc = nullptr;
  SDL_JoystickID id = -1;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> knopf{};
  std::array<int32_t, SDL_CONTROLLER_AXIS_MAX> achse{};
};

// The keys of a round, in the order they are compared.
constexpr std::array<int32_t, 6> kRundenTasten = {Taste::Links, Taste::Hoch, Taste::Rechts,
                                                  Taste::Runter, Taste::Y, Taste::P};

struct Zustand {
  std::vector<Pad> pads;
  Eingabeart art = Eingabeart::Menue;
  int32_t nameLaenge = 0;
  std::array<bool, kRundenTasten.size()> gesendet{};  // key-down sent, key-up not yet
  std::array<bool, kRundenTasten.size()> beruehrt{};  // held by the page's touch buttons
  bool klick = false;                                // mouse-down sent, mouse-up not yet
  double zeigerX = -1, zeigerY = -1;                 // the pointer while a pad moves it
  int32_t gesetztX = -1, gesetztY = -1;              // where the pad last put it
  int32_t vorherX = -1, vorherY = -1;                // where it was before that
  uint32_t letzterTakt = 0;
  bool taktLaeuft = false;
  bool beendenHalten = false;  // Back and Start held together since beendenSeit
  uint32_t beendenSeit = 0;
  bool beendenGesendet = false;
  // Name entry: the last character was picked with up/down and is replaced
  // by the next pick, at this name length; zeichen is its place in kPadZeichen.
  bool vorschau = false;
  int32_t vorschauLaenge = 0;
  int32_t zeichen = 0;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

bool Irgendein(SDL_GameControllerButton b) {
  for (const Pad& p : Z().pads)
    if (p.knopf[size_t(b)]) return true;
  return false;
}

// The stick's travel past the dead zone, -1..1, on one axis summed over the pads.
double Auslenkung(SDL_GameControllerAxis a) {
  double summe = 0;
  for (const Pad& p : Z().pads) {
    const int32_t v = p.achse[size_t(a)];
    if (std::abs(v) <= kTotzone) continue;
    const double t = (std::abs(v) - kTotzone) / double(32767 - kTotzone);
    summe += (v < 0 ? -1 : 1) * std::min(1.0, t);
  }
  return std::clamp(summe, -1.0, 1.0);
}

bool Richtung(SDL_GameControllerButton knopf, SDL_GameControllerAxis achse, int32_t vorzeichen) {
  if (Irgendein(knopf)) return true;
  for (const Pad& p : Z().pads)
    if (p.achse[size_t(achse)] * vorzeichen > kTotzone) return true;
  return false;
}

bool Aktiv(const Fenster::Innen& in) { return in.fokus && !in.verborgen; }

// What the pads hold down as the round's keys.
std::array<bool, kRundenTasten.size()> RundenSoll(const Fenster::Innen& in) {
  std::array<bool, kRundenTasten.size()> soll{};
  if (Z().art != Eingabeart::Runde || !Aktiv(in)) return soll;
  soll[0] = Richtung(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_LEFTX, -1);
  soll[1] = Richtung(SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY, -1);
  soll[2] = Richtung(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_LEFTX, 1);
  soll[3] = Richtung(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_LEFTY, 1) ||
            Irgendein(SDL_CONTROLLER_BUTTON_B);
  soll[4] = Irgendein(SDL_CONTROLLER_BUTTON_A);
  // Start with Back held is the way out, not a pause.
  soll[5] = Irgendein(SDL_CONTROLLER_BUTTON_START) && !Irgendein(SDL_CONTROLLER_BUTTON_BACK);
  // A button the settings bind to an action, beside its usual ones.
  for (size_t i = 0; i < soll.size(); ++i) {
    if (const int32_t k = RundenKnopf(kRundenTasten[i]); k >= 0)
      soll[i] = soll[i] || Irgendein(SDL_GameControllerButton(k));
    soll[i] = soll[i] || Z().beruehrt[i];
  }
  return soll;
}

// A mouse event at the pointer: where the system has it, or at x, y (where
// the pad has just put it, before the system may report that).
void Zeiger(Fenster::Innen& in, Ereignis::Art art, int32_t x = -1, int32_t y = -1) {
  if (x < 0) GetCursorPos(x, y);
  Ereignis e;
  e.art = art;
  e.knopf = art == Ereignis::Art::MouseMove ? (Z().klick ? 1 : 0) : 1;
  e.x = float(x);
  e.y = float(y);
  in.uebersetzt.push_back(e);
}

// Sends what changed between what the pads ask for and what was sent.
void Abgleich(Fenster::Innen& in) {
  Zustand& z = Z();
  const auto soll = RundenSoll(in);
  for (size_t i = 0; i < soll.size(); ++i) {
    if (soll[i] == z.gesendet[i]) continue;
    in.Neu(soll[i] ? Ereignis::Art::KeyDown : Ereignis::Art::KeyUp, kRundenTasten[i]);
    z.gesendet[i] = soll[i];
  }
  const bool klick = z.art == Eingabeart::Menue && Aktiv(in) && Irgendein(SDL_CONTROLLER_BUTTON_A);
  if (klick != z.klick) {
    z.klick = klick;
    Zeiger(in, klick ? Ereignis::Art::MouseDown : Ereignis::Art::MouseUp);
  }
}

void Zeichen(Fenster::Innen& in, int32_t c) { in.Neu(Ereignis::Art::KeyPress, c); }

// The name entry's buttons: each press acts once.
void NamensKnopf(Fenster::Innen& in, SDL_GameControllerButton b) {
  Zustand& z = Z();
  if (z.vorschau && z.vorschauLaenge != z.nameLaenge) z.vorschau = false;  // typed on: the pick stands
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: {
      if (z.vorschau) {
        const int32_t schritt = b == SDL_CONTROLLER_BUTTON_DPAD_UP ? 1 : kZeichenAnzahl - 1;
        z.zeichen = (z.zeichen + schritt) % kZeichenAnzahl;
        Zeichen(in, Taste::Rueck);
      } else if (z.nameLaenge < kNameMax) {
        z.zeichen = 0;
        z.vorschau = true;
        z.vorschauLaenge = ++z.nameLaenge;
      } else {
        return;  // the name is full
      }
      Zeichen(in, uint8_t(kPadZeichen[z.zeichen]));
      break;
    }
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_A:
      if (z.vorschau) {
        z.vorschau = false;
      } else if (z.nameLaenge < kNameMax) {
        Zeichen(in, uint8_t(kPadZeichen[z.zeichen]));
        ++z.nameLaenge;
      }
      z.zeichen = 0;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_B:
      Zeichen(in, Taste::Rueck);
      z.vorschau = false;
      z.zeichen = 0;
      z.nameLaenge = std::max(0, z.nameLaenge - 1);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (!Irgendein(SDL_CONTROLLER_BUTTON_BACK)) Zeichen(in, Taste::Enter);
      z.vorschau = false;
      break;
    default:
      break;
  }
}

Pad* Suche(SDL_JoystickID id) {
  for (Pad& p : Z().pads)
    if (p.id == id) return &p;
  return nullptr;
}

// Pads whose removal was never reported (a queue flushed in between) are
// closed; true when there was one.
bool Verwaiste() {
  auto& pads = Z().pads;
  const size_t vorher = pads.size();
  for (auto it = pads.begin(); it != pads.end();) {
    if (SDL_GameControllerGetAttached(it->gc)) {
      ++it;
    } else {
      SDL_GameControllerClose(it->gc);
      it = pads.erase(it);
    }
  }
  return pads.size() != vorher;
}

void Hinzu(int32_t index) {
  Verwaiste();
  SDL_GameController* gc = SDL_GameControllerOpen(index);
  if (!gc) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  if (Suche(id)) {
    SDL_GameControllerClose(gc);  // opened already: the added event of a pad present at start
    return;
  }
  // What it holds already counts (a button down while it was plugged in).
  Pad p;
  p.gc = gc;
  p.id = id;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    p.knopf[size_t(b)] = SDL_GameControllerGetButton(gc, SDL_GameControllerButton(b)) != 0;
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) p.achse[size_t(a)] = SDL_GameControllerGetAxis(gc, SDL_GameControllerAxis(a));
  Z().pads.push_back(p);
}

void Weg(Fenster::Innen& in, SDL_JoystickID id) {
  auto& pads = Z().pads;
  const auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->gc);
  pads.erase(it);
  Abgleich(in);
}

}  // namespace

void SetzeEingabeart(Eingabeart art, int32_t nameLaenge) {
  Zustand& z = Z();
  if (art != Eingabeart::Name || z.art != Eingabeart::Name) z.vorschau = false;
  z.art = art;
  z.nameLaenge = nameLaenge;
  Abgleich(Fenster::Instanz().innen());
}

Eingabeart AktuelleEingabeart() { return Z().art; }

void BeruehrteTasten(std::span<const int32_t> tasten) {
  std::array<bool, kRundenTasten.size()> neu{};
  for (const int32_t t : tasten)
    for (size_t i = 0; i < kRundenTasten.size(); ++i) neu[i] = neu[i] || kRundenTasten[i] == t;
  if (neu == Z().beruehrt) return;
  Z().beruehrt = neu;
  Abgleich(Fenster::Instanz().innen());
}

int32_t Steuergeraete() { return int32_t(Z().pads.size()); }

void SteuergeraeteStarten() {
  // SDL would drop a pad's events while no window of ours has the keyboard
  // focus; the layer itself decides that by the window's focus (above), and
  // drivers without a keyboard focus (tests) keep working.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The pads are updated by SteuergeraeteAbfragen, not on every read of the queue.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SteuergeraeteAbfragen() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // On every look: a pad gone without a word lets go of what it held.
  if (Verwaiste()) Abgleich(Fenster::Instanz().innen());
  static bool je = false;
  static uint32_t zuletzt = 0;
  const uint32_t jetzt = SDL_GetTicks();
  if (je && SDL_NumJoysticks() == 0 && jetzt - zuletzt < kSucheAlle) return;
  je = true;
  zuletzt = jetzt;
  SDL_GameControllerUpdate();
}

void SteuergeraeteZuruecksetzen() {
  Verwaiste();
  Zustand& z = Z();
  std::vector<Pad> pads = std::move(z.pads);
  z = Zustand();
  z.pads = std::move(pads);
  for (Pad& p : z.pads) {
    p.knopf.fill(false);
    p.achse.fill(0);
  }
}

bool Fenster::Innen::Steuergeraet(const SDL_Event& ev) {
  Zustand& z = Z();
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Hinzu(ev.cdevice.which);
      Abgleich(*this);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Weg(*this, ev.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* p = Suche(ev.cbutton.which);
      if (!p || ev.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return true;
      const auto b = SDL_GameControllerButton(ev.cbutton.button);
      const bool unten = ev.type == SDL_CONTROLLERBUTTONDOWN;
      const bool vorher = p->knopf[b];
      p->knopf[b] = unten;
      if (unten && !vorher && Aktiv(*this)) {
        if (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) Lautstaerkeschritt(Regler::Gesamt, -1);
        if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) Lautstaerkeschritt(Regler::Gesamt, 1);
        if (z.art == Eingabeart::Name) NamensKnopf(*this, b);
        // X and Y walk the menu's buttons as Tab and Shift+Tab do.
        if (z.art == Eingabeart::Menue && (b == SDL_CONTROLLER_BUTTON_X || b == SDL_CONTROLLER_BUTTON_Y))
          Menueschritt(b == SDL_CONTROLLER_BUTTON_X ? 1 : -1);
      }
      Abgleich(*this);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* p = Suche(ev.caxis.which);
      if (p && ev.caxis.axis < SDL_CONTROLLER_AXIS_MAX) p->achse[ev.caxis.axis] = ev.caxis.value;
      Abgleich(*this);
      return true;
    }
    default:
      return false;
  }
}

void Fenster::Innen::SteuergeraetTakt() {
  Zustand& z = Z();
  const uint32_t jetzt = GetTickCount();
  const uint32_t dt = z.taktLaeuft ? std::min(jetzt - z.letzterTakt, kSchrittMax) : 0;
  z.letzterTakt = jetzt;
  z.taktLaeuft = true;
  if (z.pads.empty() || !Aktiv(*this)) {
    z.beendenHalten = false;
    return;
  }

  // Back and Start held together for a second: Escape, once.
  if (Irgendein(SDL_CONTROLLER_BUTTON_BACK) && Irgendein(SDL_CONTROLLER_BUTTON_START)) {
    if (!z.beendenHalten) z.beendenSeit = jetzt;
    z.beendenHalten = true;
    if (!z.beendenGesendet && jetzt - z.beendenSeit >= kBeendenNach) {
      Neu(Ereignis::Art::KeyDown, Taste::Escape);
      Neu(Ereignis::Art::KeyPress, Taste::Escape);
      z.beendenGesendet = true;
    }
  } else {
    z.beendenHalten = false;
    z.beendenGesendet = false;
  }

  if (z.art == Eingabeart::Runde || dt == 0) return;
  // The pointer: the left stick, and in the menus the d-pad, at a speed
  // that grows with the stick's travel (fine steps near the centre).
  double vx = Auslenkung(SDL_CONTROLLER_AXIS_LEFTX), vy = Auslenkung(SDL_CONTROLLER_AXIS_LEFTY);
  vx = std::copysign(vx * vx, vx);
  vy = std::copysign(vy * vy, vy);
  if (z.art == Eingabeart::Menue) {
    vx += Irgendein(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - Irgendein(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    vy += Irgendein(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - Irgendein(SDL_CONTROLLER_BUTTON_DPAD_UP);
  }
  vx = std::clamp(vx, -1.0, 1.0);
  vy = std::clamp(vy, -1.0, 1.0);
  if (vx == 0 && vy == 0) return;
  // The pointer is still the pad's where the pad put it, or where it was
  // before that (a window system may report a move a little later).
  // Anywhere else the mouse moved it, or this is the first move: from there.
  // Its fraction of a pixel is kept between steps, so that steps of a
  // millisecond, while the game waits, move it as fast as longer ones.
  int32_t x = 0, y = 0;
  GetCursorPos(x, y);
  if ((x != z.gesetztX || y != z.gesetztY) && (x != z.vorherX || y != z.vorherY)) {
    z.zeigerX = x;
    z.zeigerY = y;
    z.gesetztX = z.vorherX = x;
    z.gesetztY = z.vorherY = y;
  }
  z.zeigerX = std::clamp(z.zeigerX + vx * kZeigerTempo * dt, 0.0, double(BildBreite - 1));
  z.zeigerY = std::clamp(z.zeigerY + vy * kZeigerTempo * dt, 0.0, double(BildHoehe - 1));
  const int32_t nx = int32_t(std::lround(z.zeigerX)), ny = int32_t(std::lround(z.zeigerY));
  if (nx == z.gesetztX && ny == z.gesetztY) return;
  SetCursorPos(nx, ny);
  z.vorherX = z.gesetztX;
  z.vorherY = z.gesetztY;
  z.gesetztX = nx;
  z.gesetztY = ny;
  Zeiger(*this, Ereignis::Art::MouseMove, nx, ny);
}

}  // namespace win
