// The tick count, the cursor, message boxes and waiting for events.
#include "platform/System.h"

#include <SDL.h>

#ifdef __linux__
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>

#include "platform/Innen.h"
#include "platform/Protokoll.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace win {

// A clock set in Nahtstellen wins over the recording's clock, and that one over the real ticks, so
// timing done through this call follows whichever is in force.
uint32_t GetTickCount() {
  if (Nahtstellen().uhr) return Nahtstellen().uhr();
  if (MitschnittLaeuft()) return MitschnittUhr();
  return EchteTicks();
}

uint32_t EchteTicks() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // Keeping the low 32 bits makes the count wrap to 0 after 4294967295 ms, about 49.7 days;
  // unsigned differences stay right across one wrap.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

bool GetCursorPos(int32_t& x, int32_t& y) {
  if (Nahtstellen().cursor) {
    x = Nahtstellen().cursor->first;
    y = Nahtstellen().cursor->second;
    return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) {
    x = y = 0;
    return false;
  }
#ifdef __EMSCRIPTEN__
  if (web::ZeigerLesen(x, y)) return true;
#endif
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  in.ZuBild(wx, wy, x, y);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  x = std::clamp(x, 0, BildBreite - 1);
  y = std::clamp(y, 0, BildHoehe - 1);
  if (Nahtstellen().cursor) {
    Nahtstellen().cursor = std::make_pair(x, y);
    // A recording's pointer follows the events; the mouse itself still moves.
    if (!MitschnittNimmtAuf()) return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) return false;
#ifdef __EMSCRIPTEN__
  web::ZeigerSetzen(x, y);  // SDL's warp does nothing in the browser
  return true;
#endif
  const SDL_Rect r = in.Rahmen();
  SDL_WarpMouseInWindow(in.fenster.get(), int(r.x + (x + 0.5) * r.w / BildBreite), int(r.y + (y + 0.5) * r.h / BildHoehe));
  return true;
}

int32_t ShowCursor(bool zeigen) {
  // The counter has no limits, so two hides need two shows to cancel out; it counts on even while
  // SDL's video is not up.
  Nahtstellen().cursorZaehler += zeigen ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(Nahtstellen().cursorZaehler >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return Nahtstellen().cursorZaehler;
}

namespace {

#ifdef __linux__
// SDL shows an X11 message box from a child process of its own and waits
// for it, while SIGTERM and SIGINT only note a quit for the event queue, so
// a box would outlast both; and the child outlives a game that is killed.
// While a box is up, the box's process dies with the game however the game
// ends (the parent-death signal, set as SDL forks it), and SIGTERM and SIGINT
// kill the box at once and go on to SDL's handler, whose quit the game then
// takes as in every other state. A box shown in the game's own process (no
// child) cannot be woken: there the signal ends the game at once.
struct Kastenwache {
  volatile sig_atomic_t offen = 0;
  volatile sig_atomic_t signal = 0;  // the quit signal that came while a box was up
  pid_t* kind = nullptr;             // shared with the child: the box's process
  pid_t eltern = 0;
  struct sigaction alt[2] {};
};
Kastenwache kWache;

struct sigaction& Alt(int sig) { return kWache.alt[sig == SIGINT ? 1 : 0]; }

void BeimSignal(int sig) {
  kWache.signal = sig;
  const struct sigaction& alt = Alt(sig);
  const bool ohneKind = !kWache.kind || *kWache.kind <= 0;
  if (ohneKind || alt.sa_handler == SIG_DFL || (alt.sa_flags & SA_SIGINFO)) {
    if (!ohneKind) kill(*kWache.kind, SIGKILL);
    ::signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  kill(*kWache.kind, SIGKILL);
  if (alt.sa_handler != SIG_IGN) alt.sa_handler(sig);
}

void ImKind() {
  if (!kWache.offen) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != kWache.eltern || kWache.signal) _exit(1);  // the game is gone or ending already
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  if (kWache.kind) *kWache.kind = getpid();
}

class Wache {
 public:
  Wache() {
    static const bool eingerichtet = [] {
      void* seite = mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
      if (seite != MAP_FAILED) kWache.kind = static_cast<pid_t*>(seite);
      return pthread_atfork(nullptr, nullptr, ImKind) == 0;
    }();
    if (!eingerichtet) return;
    if (kWache.kind) *kWache.kind = 0;
    kWache.eltern = getpid();
    struct sigaction neu {};
    neu.sa_handler = BeimSignal;
    neu.sa_flags = SA_RESTART;
    sigemptyset(&neu.sa_mask);
    sigaction(SIGTERM, &neu, &Alt(SIGTERM));
    sigaction(SIGINT, &neu, &Alt(SIGINT));
    kWache.offen = 1;
  }
  ~Wache() {
    if (!kWache.offen) return;
    kWache.offen = 0;
    sigaction(SIGTERM, &Alt(SIGTERM), nullptr);
    sigaction(SIGINT, &Alt(SIGINT), nullptr);
    if (kWache.kind) *kWache.kind = 0;
  }
  Wache(const Wache&) = delete;
  Wache& operator=(const Wache&) = delete;
  // A quit signal came while a box was up: no box is shown any more.
  static bool Beendet() { return kWache.signal != 0; }
};
#else
struct Wache {
  static bool Beendet() { return false; }
};
#endif

}  // namespace

void MessageBox(const std::string& text) {
  Protokoll(text);
#ifdef __EMSCRIPTEN__
  web::Meldung(text);  // the page's own box
  return;
#endif
  // A box only where there is a display to show it on, and not while the game ends.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || Kopflos() || Wache::Beendet()) return;
  Fenster::Innen& in = Fenster::Instanz().innen();
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "OK"};
  SDL_MessageBoxData box{};
  box.flags = 0;  // no icon
  box.window = in.fenster.get();
  box.title = "Quorvane";
  box.message = text.c_str();
  box.numbuttons = 1;
  box.buttons = &ok;
  int knopf = 0;
  [[maybe_unused]] const Wache wache;  // for as long as the box is up
  if (SDL_ShowMessageBox(&box, &knopf) != 0 && in.fenster && !Wache::Beendet()) {
    box.window = nullptr;  // a full-screen parent may refuse it
    SDL_ShowMessageBox(&box, &knopf);
  }
}

std::string SystemFehler() { return SDL_GetError(); }

void WarteAufEreignis(int32_t ms) {
  // Returns at once in these cases, so a caller's loop cannot count on ms having passed.
  if (Nahtstellen().haken || !SDL_WasInit(SDL_INIT_VIDEO) || Kopflos()) return;
#ifdef __EMSCRIPTEN__
  web::Warte(ms);
#else
  // With nullptr SDL leaves the event in the queue for whoever polls next.
  SDL_WaitEventTimeout(nullptr, ms);
#endif
}

void OhneBildschirm() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); }

}  // namespace win
