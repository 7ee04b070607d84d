// The system's events translated to the game's: virtual key codes,
// Windows-1252 characters, mouse positions in 640 x 480 pixels, focus and
// visibility reported on a change only; Alt+Enter and the layer's own keys
// (volume, mute, full screen) kept from the game.
#include "platform/Ereignisse.h"

#include <SDL.h>

#include "platform/Belegung.h"
#include "platform/DirectSound.h"
#include "platform/Einblendung.h"
#include "platform/Innen.h"
#include "platform/Steuergeraet.h"
#include "platform/Zeichensatz.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace win {

namespace {

int32_t Umschalttasten(uint16_t mod) {
  int32_t s = 0;
  if (mod & KMOD_SHIFT) s |= 1;
  if (mod & KMOD_CTRL) s |= 2;
  if (mod & KMOD_ALT) s |= 4;
  return s;
}

int32_t Knoepfe(uint32_t maske) {
  int32_t k = 0;
  if (maske & SDL_BUTTON_LMASK) k |= 1;
  if (maske & SDL_BUTTON_RMASK) k |= 2;
  if (maske & SDL_BUTTON_MMASK) k |= 4;
  return k;
}

int32_t Knopf(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

void VollbildUmschalten(Fenster& f) {
  f.Vollbild(!f.IstVollbild());
  Einblenden(f.IstVollbild() ? "VOLLBILD" : "FENSTER");
}

// The keys of the layer itself, which type nothing into a name and mean
// nothing in the game: Page Up / Page Down step the volume (repeating while
// held), F10 mutes, F11 switches full screen like Alt+Enter, F12 saves the
// picture. True when the
// key was one of them; the game never sees them, down, repeated or up.
bool Schichttaste(Fenster& f, const SDL_KeyboardEvent& k) {
  const bool unten = k.type == SDL_KEYDOWN;
  switch (k.keysym.sym) {
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
      // Shift: the music; Ctrl: the effects; alone: the master volume.
      const Regler r = (k.keysym.mod & KMOD_SHIFT)  ? Regler::Musik
                       : (k.keysym.mod & KMOD_CTRL) ? Regler::Effekte
                                                    : Regler::Gesamt;
      if (unten) Lautstaerkeschritt(r, k.keysym.sym == SDLK_PAGEUP ? 1 : -1);
      return true;
    }
    case SDLK_F10:
      if (unten && !k.repeat) StummUmschalten();
      return true;
    case SDLK_F11:
      if (unten && !k.repeat) VollbildUmschalten(f);
      return true;
#ifndef __EMSCRIPTEN__
    case SDLK_F12:
      if (unten && !k.repeat) f.innen().bildSichern = true;
      return true;
#endif
    default:
      return false;
  }
}

}  // namespace

void Fenster::Innen::Maus(Ereignis::Art art, int32_t wx, int32_t wy, int32_t knopf) {
  Ereignis e;
  e.art = art;
  e.knopf = knopf;
  e.shift = Umschalttasten(uint16_t(SDL_GetModState()));
  int32_t x = 0, y = 0;
  ZuBild(wx, wy, x, y);
#ifdef __EMSCRIPTEN__
  web::ZeigerFrei();  // the mouse has the pointer again
#endif
  e.x = float(x);
  e.y = float(y);
  uebersetzt.push_back(e);
}

void Fenster::Innen::Uebersetze(Fenster& f, const SDL_Event& ev) {
  if (Steuergeraet(ev)) return;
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
        if (!ev.key.repeat) VollbildUmschalten(f);
        altEnterUnten = true;
        break;
      }
      if (enter && altEnterUnten) {
        if (!unten) altEnterUnten = false;
        break;
      }
      if (Schichttaste(f, ev.key)) break;
      const int32_t vk = BelegteTaste(k.sym, k.scancode, unten, AktuelleEingabeart() == Eingabeart::Runde);
      if (vk == 0) break;
      const int32_t shift = Umschalttasten(k.mod);
      Neu(unten ? Ereignis::Art::KeyDown : Ereignis::Art::KeyUp, vk, shift);
      // Text input does not deliver these characters; the window does.
      if (unten && (vk == 13 || vk == 8 || vk == 27 || vk == 9) && !(k.mod & (KMOD_CTRL | KMOD_ALT)))
        Neu(Ereignis::Art::KeyPress, vk, 0);
      if (unten) Menuetaste(vk, shift);
      break;
    }
    case SDL_TEXTINPUT: {
      for (unsigned char c : Cp1252(ev.text.text)) {
        if (c < 32 || c == 127) continue;  // control characters come from key events
        Neu(Ereignis::Art::KeyPress, c, 0);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t knopf = Knopf(ev.button.button);
      if (knopf == 0) break;
      if (knopf == 1 && ev.type == SDL_MOUSEBUTTONDOWN) {
        int32_t x = 0, y = 0;
        ZuBild(ev.button.x, ev.button.y, x, y);
        if (Menueblaettern(x, y)) break;
      }
      Maus(ev.type == SDL_MOUSEBUTTONDOWN ? Ereignis::Art::MouseDown : Ereignis::Art::MouseUp, ev.button.x,
           ev.button.y, knopf);
      break;
    }
    case SDL_MOUSEWHEEL:
      Menuerad(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
      break;
    case SDL_MOUSEMOTION:
      Maus(Ereignis::Art::MouseMove, ev.motion.x, ev.motion.y, Knoepfe(ev.motion.state));
      break;
    case SDL_WINDOWEVENT:
      if (fenster && ev.window.windowID != SDL_GetWindowID(fenster.get())) break;
      switch (ev.window.event) {
        // Focus and visibility are reported on a change only: a repeated
        // focus gain would move the round's clock a second time.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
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
          if (!verborgen) Neu(Ereignis::Art::Hidden);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (verborgen) Neu(Ereignis::Art::Shown);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          ganzNeu = true;  // the plain path sends only changed rows otherwise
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
      TexturenFreigeben();
      break;
    default:
      break;
  }
}

int32_t Tastencode(int32_t sym, int32_t scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return sym - SDLK_a + 65;
  if (sym >= SDLK_0 && sym <= SDLK_9) return sym - SDLK_0 + 48;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return sym - SDLK_F1 + 112;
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

}  // namespace win
