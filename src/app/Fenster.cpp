// The window over SDL2: desktop full screen (or a window after Alt+Enter),
// the 640 x 480 picture presented scaled with its 4:3 aspect kept and sharp
// (nearest neighbour to the largest whole factor, linear for the rest), and
// SDL's events translated to the game's: virtual key codes, Windows-1252
// characters, mouse positions in 640 x 480 pixels, focus and visibility.
#include "app/Fenster.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <optional>
#include <string_view>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace win {

namespace {

// The logical screen size. Mouse positions, the frame texture and the smallest accepted row length
// in Praesentiere are all measured against these two values.
constexpr int32_t kBreite = 640;
constexpr int32_t kHoehe = 480;

// Test seams and process-wide state.
std::function<uint32_t()> g_uhr;
// While set, Ereignispunkt calls this instead of waiting, and WarteAufEreignis returns at once.
std::function<void()> g_haken;
// While this holds a position, GetCursorPos and SetCursorPos work on it alone and leave the real
// mouse untouched.
std::optional<std::pair<int32_t, int32_t>> g_cursor;
// A display count, not a flag: the cursor shows while it is 0 or more, so two hides need two
// shows.
int32_t g_cursorZaehler = 0;

// True when no video driver is running or the running one has no display. Zeige then makes no
// renderer, and message boxes and event waits are skipped.
bool Kopflos() {
  const char* t = SDL_GetCurrentVideoDriver();
  if (!t) return true;
  const std::string_view n(t);
  return n == "dummy" || n == "offscreen" || n == "evdev";
}

// The 4:3 picture inside a w x h area, centred.
SDL_Rect Bildrahmen(int32_t w, int32_t h) {
  // An empty area falls back to the plain 640 x 480 picture, so ZuBild does not divide by the zero
  // width or height of such an area.
  if (w <= 0 || h <= 0) return SDL_Rect{0, 0, kBreite, kHoehe};
  SDL_Rect r;
  // Compares w/h with 4/3 by cross-multiplying in 64 bits, which avoids rounding and overflow. For
  // 1920 x 1080, 5760 >= 4320, so the height limits and the picture is 1440 x 1080 at x = 240. For
  // 1280 x 1024, 3840 < 4096, so the width limits and it is 1280 x 960 at y = 32.
  if (int64_t(w) * 3 >= int64_t(h) * 4) {
    r.h = h;
    r.w = int32_t(int64_t(h) * 4 / 3);
  } else {
    r.w = w;
    r.h = int32_t(int64_t(w) * 3 / 4);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// Packs the modifiers into bits: 1 Shift, 2 Ctrl, 4 Alt. The left and the right key count alike,
// and Shift with Alt gives 5.
int32_t Umschalttasten(uint16_t mod) {
  int32_t s = 0;
  if (mod & KMOD_SHIFT) s |= 1;
  if (mod & KMOD_CTRL) s |= 2;
  if (mod & KMOD_ALT) s |= 4;
  return s;
}

// A motion event reports all held buttons at once, so the bits are combined: left and middle
// together give 5.
int32_t Knoepfe(uint32_t maske) {
  int32_t k = 0;
  if (maske & SDL_BUTTON_LMASK) k |= 1;
  if (maske & SDL_BUTTON_RMASK) k |= 2;
  if (maske & SDL_BUTTON_MMASK) k |= 4;
  return k;
}

// The single button of a press or release, in the same bit values as Knoepfe. Uebersetze drops the
// event when this returns 0, as it does for extra side buttons.
int32_t Knopf(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// Windows-1252 codes 0x80..0x9F and the characters they stand for.
constexpr uint16_t kCp1252Oben[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int32_t ZeichenCode(uint32_t cp) {
  if (cp < 0x80) return int32_t(cp);
  if (cp >= 0xA0 && cp <= 0xFF) return int32_t(cp);
  for (int32_t i = 0; i < 32; ++i)
    if (kCp1252Oben[i] != 0 && kCp1252Oben[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

// The state shared by the window's methods and the free functions below. An event passes from
// SDL's queue through Uebersetze into uebersetzt, and HoleEreignis hands it out from there,
// applying it to fokus and verborgen at that moment.
struct Fenster::Innen {
  SDL_Window* fenster = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* bild = nullptr;         // 640 x 480 RGB565, streaming, nearest
  SDL_Texture* zwischen = nullptr;     // whole-factor enlargement, linear when drawn
  // The enlargement zwischen was made for. A different factor in Praesentiere makes it build a new
  // texture.
  int32_t zwischenFaktor = 0;
  bool vsync = false;
  uint64_t letzteDarstellung = 0;      // performance counter at the last present
  int32_t zuSchnell = 0;               // presents in a row that came sooner than a refresh allows
  bool vollbild = true;
  bool fokus = true;       // never told otherwise: focused
  bool verborgen = false;  // hidden or minimised
  bool altEnterUnten = false;  // the Return key of an Alt+Enter is still down
  std::deque<Ereignis> eingeschoben;  // queued by tests, delivered first
  std::deque<Ereignis> uebersetzt;    // translated from SDL's queue

  // Runs when HoleEreignis delivers an event, not when SDL reports it, so fokus and verborgen
  // change together with what the game has been told.
  void Anwenden(const Ereignis& e) {
    switch (e.art) {
      case Ereignis::Art::GotFocus: fokus = true; break;
      case Ereignis::Art::LostFocus: fokus = false; break;
      case Ereignis::Art::Hidden: verborgen = true; break;
      case Ereignis::Art::Shown: verborgen = false; break;
      default: break;
    }
  }

  // Uses the window size, since SDL reports mouse positions in window units. Praesentiere uses the
  // renderer's output size in pixels instead, and the two can differ on a high-density display.
  SDL_Rect Rahmen() const {
    int w = kBreite, h = kHoehe;
    if (fenster) SDL_GetWindowSize(fenster, &w, &h);
    return Bildrahmen(w, h);
  }

  // Window coordinates to a whole 640 x 480 pixel, clamped to the screen.
  void ZuBild(int32_t wx, int32_t wy, int32_t& x, int32_t& y) const {
    const SDL_Rect r = Rahmen();
    // Adding 0.5 takes the centre of the window pixel. With a frame 1440 wide starting at 240, wx
    // = 960 gives 720.5 * 640 / 1440 = 320.2, so x = 320. A position in the black bars falls
    // outside 0..639 and is clamped to the nearest edge.
    const double fx = std::floor((wx + 0.5 - r.x) * kBreite / r.w);
    const double fy = std::floor((wy + 0.5 - r.y) * kHoehe / r.h);
    x = int32_t(std::clamp(fx, 0.0, double(kBreite - 1)));
    y = int32_t(std::clamp(fy, 0.0, double(kHoehe - 1)));
  }

  void Neu(Ereignis::Art art, int32_t code = 0, int32_t shift = 0) {
    Ereignis e;
    e.art = art;
    e.code = code;
    e.shift = shift;
    uebersetzt.push_back(e);
  }

  // SDL's mouse events carry no modifier keys, so the current keyboard state is asked for.
  void Maus(Ereignis::Art art, int32_t wx, int32_t wy, int32_t knopf) {
    Ereignis e;
    e.art = art;
    e.knopf = knopf;
    e.shift = Umschalttasten(uint16_t(SDL_GetModState()));
    int32_t x = 0, y = 0;
    ZuBild(wx, wy, x, y);
    e.x = float(x);
    e.y = float(y);
    uebersetzt.push_back(e);
  }

  void Umschalten(Fenster& f) { f.Vollbild(!vollbild); }

  void Uebersetze(Fenster& f, const SDL_Event& ev);
  // Clearing the pointers matters as much as destroying the textures: Praesentiere creates
  // whichever is null on the next frame. The renderer must still exist here.
  void TexturenFreigeben() {
    if (zwischen) SDL_DestroyTexture(zwischen);
    if (bild) SDL_DestroyTexture(bild);
    zwischen = bild = nullptr;
    zwischenFaktor = 0;
  }
};

// Turns one SDL event into zero, one or several entries of uebersetzt. A press of Return gives
// KeyDown and KeyPress, a text input gives one KeyPress for each character, and an unmapped key
// gives nothing.
void Fenster::Innen::Uebersetze(Fenster& f, const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      Neu(Ereignis::Art::Close);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& k = ev.key.keysym;
      const bool unten = ev.type == SDL_KEYDOWN;
      const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
      // Alt+Enter switches between full screen and a window; the game never
      // sees that key (nor its repeats and its release).
      if (enter && unten && (k.mod & KMOD_ALT)) {
        // Key repeats are swallowed without switching, otherwise holding the keys would flip the
        // mode back and forth.
        if (!ev.key.repeat) Umschalten(f);
        altEnterUnten = true;
        break;
      }
      // Alt is not tested here, because it may be let go before Return. The flag alone keeps the
      // remaining repeats and the release from reaching the game.
      if (enter && altEnterUnten) {
        if (!unten) altEnterUnten = false;
        break;
      }
      const int32_t vk = Tastencode(k.sym, k.scancode);
      if (vk == 0) break;
      const int32_t shift = Umschalttasten(k.mod);
      Neu(unten ? Ereignis::Art::KeyDown : Ereignis::Art::KeyUp, vk, shift);
      // Text input does not deliver these characters; the window does.
      if (unten && (vk == 13 || vk == 8 || vk == 27 || vk == 9) && !(k.mod & (KMOD_CTRL | KMOD_ALT)))
        Neu(Ereignis::Art::KeyPress, vk, 0);
      break;
    }
    case SDL_TEXTINPUT: {
      for (unsigned char c : Cp1252(ev.text.text)) {
        // The byte is read as unsigned, so characters above 127 arrive as codes 128..255 and not
        // as negative numbers.
        if (c < 32 || c == 127) continue;  // control characters come from key events
        Neu(Ereignis::Art::KeyPress, c, 0);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t knopf = Knopf(ev.button.button);
      if (knopf == 0) break;
      Maus(ev.type == SDL_MOUSEBUTTONDOWN ? Ereignis::Art::MouseDown : Ereignis::Art::MouseUp, ev.button.x,
           ev.button.y, knopf);
      break;
    }
    case SDL_MOUSEMOTION:
      // For a move, knopf carries the bits of all buttons held down, not one changed button as for
      // a press.
      Maus(Ereignis::Art::MouseMove, ev.motion.x, ev.motion.y, Knoepfe(ev.motion.state));
      break;
    case SDL_WINDOWEVENT:
      // Reports that name another window must not change this one's focus or visibility.
      if (fenster && ev.window.windowID != SDL_GetWindowID(fenster)) break;
      switch (ev.window.event) {
        // Focus and visibility are reported on a change only: a repeated
        // focus gain would move the round's clock a second time.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Activate is queued ahead of GotFocus, and fokus turns true once GotFocus is delivered.
          if (!fokus) {
            Neu(Ereignis::Art::Activate);
            Neu(Ereignis::Art::GotFocus);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (fokus) Neu(Ereignis::Art::LostFocus);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Hiding and minimising count as one state. If both are reported, the second finds
          // verborgen already set and adds nothing.
          if (!verborgen) Neu(Ereignis::Art::Hidden);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (verborgen) Neu(Ereignis::Art::Shown);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          Neu(Ereignis::Art::Paint);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Neu(Ereignis::Art::Close);
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // After a reset the contents of the textures can no longer be relied on. Freeing them lets
      // Praesentiere rebuild them from the next frame's pixels.
      TexturenFreigeben();
      break;
    default:
      break;
  }
}

Fenster::Fenster() = default;

Fenster& Fenster::Instanz() {
  static Fenster f;
  return f;
}

// One static object, whichever Fenster asks. The const methods reach it through Instanz() because
// innen() is not const.
Fenster::Innen& Fenster::innen() {
  static Innen i;
  return i;
}

// The first call creates the window; later calls retitle and show it. It returns false when video,
// window or renderer cannot be had, and a window without its renderer is destroyed again so that a
// later call starts afresh. A headless driver succeeds with a null renderer.
bool Fenster::Zeige(const std::string& titel) {
  Innen& in = innen();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!in.fenster) {
    SDL_Rect b{0, 0, kBreite, kHoehe};
    SDL_GetDisplayBounds(0, &b);
    SDL_DisplayMode m;
    // The desktop mode overrides the size from the display bounds, while the position stays. If
    // both queries fail, 640 x 480 at the origin remains.
    if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
      b.w = m.w;
      b.h = m.h;
    }
    // On an X server without a window manager a desktop full-screen window
    // keeps the size it was created with: create it covering the screen.
    in.fenster = SDL_CreateWindow(titel.c_str(), b.x, b.y, b.w, b.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!in.fenster) return false;
    in.vollbild = true;
    if (!Kopflos()) {
      in.renderer = SDL_CreateRenderer(in.fenster, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                           SDL_RENDERER_TARGETTEXTURE);
      if (!in.renderer)
        in.renderer = SDL_CreateRenderer(in.fenster, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      if (!in.renderer) {
        SDL_DestroyWindow(in.fenster);
        in.fenster = nullptr;
        return false;
      }
      SDL_RendererInfo info;
      // Vsync was only requested above; the flags tell whether the renderer reports it.
      in.vsync = SDL_GetRendererInfo(in.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
      SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
      SDL_RenderClear(in.renderer);
      SDL_RenderPresent(in.renderer);
    }
    SDL_StartTextInput();
    // What the new window reports about itself (shown, exposed, focused) is
    // the state it starts in; later reports are changes.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
  } else {
    SDL_SetWindowTitle(in.fenster, titel.c_str());
    SDL_ShowWindow(in.fenster);
  }
  // Set directly, because the report that would clear it is flushed for a new window.
  in.verborgen = false;
  // Showing the window activates it.
  in.Neu(Ereignis::Art::Activate);
  return true;
}

bool Fenster::Sichtbar() const {
  Innen& in = Instanz().innen();
  return in.fenster && !in.verborgen;
}

// Switches the mode and records it in vollbild. Without a window it changes nothing, so the
// recorded mode stays too.
void Fenster::Vollbild(bool an) {
  Innen& in = innen();
  if (!in.fenster) return;
  if (an) {
    SDL_Rect b{0, 0, kBreite, kHoehe};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(in.fenster) < 0 ? 0 : SDL_GetWindowDisplayIndex(in.fenster), &b);
    // The window is moved and sized to cover its display before full screen is requested, for the
    // same reason as at creation: without a window manager it keeps the size it has.
    SDL_SetWindowPosition(in.fenster, b.x, b.y);
    SDL_SetWindowSize(in.fenster, b.w, b.h);
    SDL_SetWindowFullscreen(in.fenster, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(in.fenster, 0);
    int32_t anzeige = SDL_GetWindowDisplayIndex(in.fenster);
    if (anzeige < 0) anzeige = 0;
    SDL_Rect platz{0, 0, kBreite, kHoehe};
    SDL_GetDisplayUsableBounds(anzeige, &platz);
    // The doubled size is used only if it fits the usable area, which leaves out task bars. An
    // area of 1920 x 1040 gives 1280 x 960; 1366 x 728 is too low for that and gives 640 x 480.
    const bool gross = platz.w >= 2 * kBreite && platz.h >= 2 * kHoehe;
    SDL_SetWindowSize(in.fenster, gross ? 2 * kBreite : kBreite, gross ? 2 * kHoehe : kHoehe);
    SDL_SetWindowPosition(in.fenster, SDL_WINDOWPOS_CENTERED_DISPLAY(anzeige), SDL_WINDOWPOS_CENTERED_DISPLAY(anzeige));
  }
  in.vollbild = an;
}

bool Fenster::IstVollbild() const { return Instanz().innen().vollbild; }

// Uploads one frame, scales it, presents it and waits out the refresh period if needed. abstand is
// the distance between rows in pixels and must be at least 640. A headless run reports success
// without drawing.
bool Fenster::Praesentiere(const uint16_t* pixel, int32_t abstand) {
  Innen& in = innen();
  if (!in.fenster || !pixel || abstand < kBreite) return false;
  if (!in.renderer) return true;  // headless: nothing to show
  if (!in.bild) {
    in.bild = SDL_CreateTexture(in.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kBreite, kHoehe);
    if (!in.bild) return false;
    SDL_SetTextureScaleMode(in.bild, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(in.bild, SDL_BLENDMODE_NONE);
  }
  // SDL wants the row length in bytes, and an RGB565 pixel takes two: 640 pixels make 1280 bytes.
  if (SDL_UpdateTexture(in.bild, nullptr, pixel, abstand * 2) != 0) return false;

  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(in.renderer, &ow, &oh) != 0) return false;
  const SDL_Rect ziel = Bildrahmen(ow, oh);
  // The largest whole factor that fits both ways, at least 1. An output of 1920 x 1080 gives
  // min(3, 2) = 2, so the picture is first enlarged to 1280 x 960 and then drawn smoothly at 1440
  // x 1080.
  const int32_t faktor = std::max(1, std::min(ow / kBreite, oh / kHoehe));
  if (faktor != in.zwischenFaktor && in.zwischen) {
    SDL_DestroyTexture(in.zwischen);
    in.zwischen = nullptr;
  }
  if (!in.zwischen) {
    in.zwischen = SDL_CreateTexture(in.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kBreite * faktor, kHoehe * faktor);
    // Recorded even if the creation failed. The null pointer then leads to a single scaling step
    // below and to another attempt on the next frame.
    in.zwischenFaktor = faktor;
    if (in.zwischen) {
      SDL_SetTextureScaleMode(in.zwischen, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(in.zwischen, SDL_BLENDMODE_NONE);
    }
  }
  bool ok = true;
  if (ziel.w == kBreite * faktor && ziel.h == kHoehe * faktor) {
    // The output is a whole multiple of the picture: one nearest-neighbour
    // step gives exactly what the two steps would.
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, &ziel) == 0;
  } else if (in.zwischen && SDL_SetRenderTarget(in.renderer, in.zwischen) == 0) {
    // The first step fills the whole intermediate texture. The target must go back to the window
    // before the clear, or the clear would wipe the enlarged picture.
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(in.renderer, nullptr);
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = ok && SDL_RenderCopy(in.renderer, in.zwischen, nullptr, &ziel) == 0;
  } else {
    // No render targets: one scaling step, nearest neighbour.
    SDL_SetRenderDrawColor(in.renderer, 0, 0, 0, 255);
    SDL_RenderClear(in.renderer);
    ok = SDL_RenderCopy(in.renderer, in.bild, nullptr, &ziel) == 0;
  }
  // Presented even after a failed copy; ok only carries the failure to the caller.
  SDL_RenderPresent(in.renderer);

  // A renderer without vsync still waits for the next refresh, as a flip
  // does. So does one that claims vsync but keeps presenting sooner than the
  // display refreshes (a virtual X server, vsync switched off in the driver):
  // after a second of that it is paced like one without.
  const uint64_t freq = SDL_GetPerformanceFrequency();
  SDL_DisplayMode m;
  int hz = 60;
  // SDL gives a rate of 0 when it is unknown; 60 then stays in force and keeps the division below
  // valid.
  if (SDL_GetWindowDisplayMode(in.fenster, &m) == 0 && m.refresh_rate > 0) hz = m.refresh_rate;
  const uint64_t periode = freq / uint64_t(hz);
  const uint64_t jetzt = SDL_GetPerformanceCounter();
  const bool erstes = in.letzteDarstellung == 0;
  if (in.vsync && !erstes) {
    // Sooner means under three quarters of a period, 12.5 ms at 60 Hz. One slower present resets
    // the count, so 60 quick ones in a row are needed at 60 Hz before vsync is no longer believed.
    in.zuSchnell = jetzt - in.letzteDarstellung < periode * 3 / 4 ? in.zuSchnell + 1 : 0;
    if (in.zuSchnell >= hz) in.vsync = false;
  }
  if (!in.vsync && !erstes && jetzt - in.letzteDarstellung < periode) {
    const uint64_t rest = periode - (jetzt - in.letzteDarstellung);
    // The wait is rounded down to whole milliseconds: at 60 Hz with 5 ms gone, 11.67 ms remain and
    // 11 are requested.
    SDL_Delay(uint32_t(rest * 1000 / freq));
  }
  // Read again after the delay, so the next interval starts from the end of this wait.
  in.letzteDarstellung = SDL_GetPerformanceCounter();
  return ok;
}

bool Fenster::Exklusiv() const {
  const Innen& in = Instanz().innen();
  return in.fokus && !in.verborgen;
}

// Gives the processor away while the game is in the background. With focus and a visible window it
// returns at once, so the running game is not slowed.
void Fenster::Ereignispunkt() {
  Innen& in = innen();
  if (g_haken) {
    g_haken();
    return;
  }
  // With a null pointer SDL leaves the event in its queue, where HoleEreignis finds it. An event
  // ends the wait before the 10 ms are up.
  if (!(in.fokus && !in.verborgen) && in.fenster && !Kopflos()) SDL_WaitEventTimeout(nullptr, 10);
}

// Delivers one event for each call, pushed ones first. When there is none it returns false and
// leaves e as it was.
bool Fenster::HoleEreignis(Ereignis& e) {
  Innen& in = innen();
  if (!in.eingeschoben.empty()) {
    e = in.eingeschoben.front();
    in.eingeschoben.pop_front();
    in.Anwenden(e);
    return true;
  }
  // SDL is polled only until one event has been translated. The next is looked at after this one's
  // entries have been delivered and applied, so the change tests in Uebersetze compare with the
  // current state.
  if (in.uebersetzt.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event ev;
    while (in.uebersetzt.empty() && SDL_PollEvent(&ev)) in.Uebersetze(*this, ev);
  }
  if (in.uebersetzt.empty()) return false;
  e = in.uebersetzt.front();
  in.uebersetzt.pop_front();
  in.Anwenden(e);
  return true;
}

// Releases in order of dependence: textures, renderer, window. The nulled pointers let Zeige build
// a new window later; SDL's video part stays initialised.
void Fenster::Schliesse() {
  Innen& in = innen();
  in.TexturenFreigeben();
  if (in.renderer) SDL_DestroyRenderer(in.renderer);
  if (in.fenster) SDL_DestroyWindow(in.fenster);
  in.renderer = nullptr;
  in.fenster = nullptr;
  in.uebersetzt.clear();
}

bool Fenster::CursorSichtbar() const { return g_cursorZaehler >= 0; }

// 0 stands for no window.
uint32_t Fenster::SystemId() const {
  const Innen& in = Instanz().innen();
  return in.fenster ? SDL_GetWindowID(in.fenster) : 0;
}

// Milliseconds from a clock that does not follow changes of the system time. The 32-bit value
// wraps after about 49.7 days, but unsigned differences stay right across the wrap: 5 - 4294967290
// gives 11.
uint32_t GetTickCount() {
  if (g_uhr) return g_uhr();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

// Gives the position in 640 x 480 pixels. Without a window it sets both to 0 and returns false,
// unless a test position is set.
bool GetCursorPos(int32_t& x, int32_t& y) {
  if (g_cursor) {
    x = g_cursor->first;
    y = g_cursor->second;
    return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) {
    x = y = 0;
    return false;
  }
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  in.ZuBild(wx, wy, x, y);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  // Clamped before the test position is considered, so both paths keep to the screen.
  x = std::clamp(x, 0, kBreite - 1);
  y = std::clamp(y, 0, kHoehe - 1);
  if (g_cursor) {
    g_cursor = std::make_pair(x, y);
    return true;
  }
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) return false;
  const SDL_Rect r = in.Rahmen();
  // The reverse of ZuBild, aimed at the middle of the game pixel so that reading the position back
  // gives the same pixel. With the frame 1440 wide at 240, x = 320 goes to 961, and ZuBild turns
  // 961 into 320 again.
  SDL_WarpMouseInWindow(in.fenster, int(r.x + (x + 0.5) * r.w / kBreite), int(r.y + (y + 0.5) * r.h / kHoehe));
  return true;
}

// Returns the new count: the first hide from 0 gives -1. Before video is initialised only the
// count changes.
int32_t ShowCursor(bool zeigen) {
  g_cursorZaehler += zeigen ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_cursorZaehler >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return g_cursorZaehler;
}

// The text goes to the error stream first, so it is kept even where no box can appear. A box that
// is shown blocks until it is answered.
void MessageBox(const std::string& text) {
  std::cerr << "Quorvane: " << text << std::endl;
  // A box only where there is a display to show it on.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || Kopflos()) return;
  Fenster::Innen& in = Fenster::Instanz().innen();
  // Return and Escape both press the single button.
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "OK"};
  SDL_MessageBoxData box{};
  box.flags = 0;  // no icon
  box.window = in.fenster;
  box.title = "Quorvane";
  box.message = text.c_str();
  box.numbuttons = 1;
  box.buttons = &ok;
  int knopf = 0;
  if (SDL_ShowMessageBox(&box, &knopf) != 0 && in.fenster) {
    box.window = nullptr;  // a full-screen parent may refuse it
    SDL_ShowMessageBox(&box, &knopf);
  }
}

// Found once and kept for the life of the process. Trailing separators are cut, but a lone root
// "/" survives because one character is always left. If SDL knows no path, "." is used.
std::string ProgrammOrdner() {
  static const std::string ordner = [] {
    std::string s = ".";
    if (char* p = SDL_GetBasePath()) {
      s = p;
      SDL_free(p);
      while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    }
    return s;
  }();
  return ordner;
}

// Chosen on the first call and then fixed: on Windows the program folder, elsewhere the program
// folder if it can be written to, otherwise the user's own preference folder.
std::string DatenOrdner() {
  static const std::string ordner = [] {
    const std::string programm = ProgrammOrdner();
#ifndef _WIN32
    if (access(programm.c_str(), W_OK) == 0) return programm;
#else
    return programm;
#endif
    // If SDL offers no preference folder either, the program folder is returned although it was
    // found not writable.
    std::string s = programm;
    if (char* p = SDL_GetPrefPath("", "quorvane")) {
      s = p;
      SDL_free(p);
      while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    }
    return s;
  }();
  return ordner;
}

std::string SystemFehler() { return SDL_GetError(); }

// Waits up to ms milliseconds, or less if an event arrives, which stays queued for HoleEreignis.
void WarteAufEreignis(int32_t ms) {
  if (g_haken || !SDL_WasInit(SDL_INIT_VIDEO) || Kopflos()) return;
  SDL_WaitEventTimeout(nullptr, ms);
}

// Translates SDL's key to a Windows virtual key code, first by the character on the key, then by
// its place on the keyboard. A result of 0 makes Uebersetze drop the key.
int32_t Tastencode(int32_t sym, int32_t scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return sym - SDLK_a + 65;
  if (sym >= SDLK_0 && sym <= SDLK_9) return sym - SDLK_0 + 48;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return sym - SDLK_F1 + 112;
  // SDL numbers the keypad 1 to 9 in a row with 0 after them, while the virtual codes begin at 0.
  // Keypad 0 therefore has its own case below.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return sym - SDLK_KP_1 + 97;
  switch (sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_APPLICATION: return 93;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: case SDLK_KP_COMMA: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: case SDLK_PLUS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: case SDLK_HASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: case SDLK_CARET: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    case SDLK_LESS: return 226;
    default: break;
  }
  // Keys whose keycode is a character without a code of its own (ä, ö, ü, ß
  // on a German layout): the code of the key at that place.
  switch (scancode) {
    // With a German layout, ö has the keycode 246, which no case above matches. It lies where a US
    // keyboard has the semicolon, so it gives 186.
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return 0;
  }
}

// Decodes UTF-8 and keeps what Windows-1252 can express; everything else is dropped without a
// substitute. The euro sign E2 82 AC builds up as 0x2, 0x82, 0x20AC and comes out as the byte
// 0x80.
std::string Cp1252(const std::string& utf8) {
  std::string aus;
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0;
    size_t laenge = 0;
    if (b < 0x80) {
      cp = b;
      laenge = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      laenge = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      laenge = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      laenge = 4;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    // Tested before the continuation bytes are read, so a sequence cut off at the end of the text
    // does not read past it.
    bool gut = i + laenge <= n;
    for (size_t k = 1; gut && k < laenge; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) gut = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!gut) {
      // Only the lead byte is skipped, so a character that follows a broken sequence survives: C3
      // 41 still yields "A".
      ++i;
      continue;
    }
    i += laenge;
    // Overlong forms are not characters.
    if ((laenge == 2 && cp < 0x80) || (laenge == 3 && cp < 0x800) || (laenge == 4 && cp < 0x10000)) continue;
    const int32_t code = ZeichenCode(cp);
    if (code >= 0) aus.push_back(static_cast<char>(code));
  }
  return aus;
}

// An empty function brings the steady clock back.
void SetzeUhr(std::function<uint32_t()> uhr) { g_uhr = std::move(uhr); }
void SetzeEreignisHaken(std::function<void()> haken) { g_haken = std::move(haken); }
// Needs neither a window nor SDL, as HoleEreignis empties this queue before it looks at SDL's.
void SchiebeEreignis(const Ereignis& e) { Fenster::Instanz().innen().eingeschoben.push_back(e); }
// Not clamped here, unlike SetCursorPos. The position stays in force until TestZuruecksetzen
// removes it.
void SetzeCursor(int32_t x, int32_t y) { g_cursor = std::make_pair(x, y); }

// Returns hooks, queues, cursor count and focus state to their starting values. An open window and
// its renderer, textures and screen mode are left alone.
void TestZuruecksetzen() {
  g_uhr = nullptr;
  g_haken = nullptr;
  g_cursor.reset();
  g_cursorZaehler = 0;
  Fenster::Innen& in = Fenster::Instanz().innen();
  in.eingeschoben.clear();
  in.uebersetzt.clear();
  in.fokus = true;
  in.verborgen = false;
  in.altEnterUnten = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Events still waiting in SDL would otherwise be translated during the next test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

}  // namespace win
