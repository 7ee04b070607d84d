// The window: created covering the desktop, switched between full screen and
// a window, its focus and visibility, and the queue of translated events.
#include "platform/Fenster.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/DirectDraw.h"
#include "platform/Innen.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#include "platform/web/Glbild.h"
#endif

namespace win {

Naehte& Nahtstellen() { return Fenster::Instanz().innen().naehte; }

bool Kopflos() {
  const char* t = SDL_GetCurrentVideoDriver();
  if (!t) return true;
  const std::string_view n(t);
  return n == "dummy" || n == "offscreen" || n == "evdev";
}

void Fenster::Innen::Anwenden(const Ereignis& e) {
  switch (e.art) {
    case Ereignis::Art::GotFocus: fokus = true; break;
    case Ereignis::Art::LostFocus: fokus = false; break;
    case Ereignis::Art::Hidden: verborgen = true; break;
    case Ereignis::Art::Shown: verborgen = false; break;
    default: break;
  }
}

SDL_Rect Fenster::Innen::Rahmen() const {
  int w = BildBreite, h = BildHoehe;
  if (fenster) SDL_GetWindowSize(fenster.get(), &w, &h);
  // Where the present puts the picture (see InsFenster).
  if (flach && fenster) return FlachRahmen(w, h, SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(fenster.get())), form.passend);
  return Zielrahmen(w, h, form.passend);
}

void Fenster::Innen::ZuBild(int32_t wx, int32_t wy, int32_t& x, int32_t& y) const {
  const SDL_Rect r = Rahmen();
  const double fx = std::floor((wx + 0.5 - r.x) * BildBreite / r.w);
  const double fy = std::floor((wy + 0.5 - r.y) * BildHoehe / r.h);
  x = int32_t(std::clamp(fx, 0.0, double(BildBreite - 1)));
  y = int32_t(std::clamp(fy, 0.0, double(BildHoehe - 1)));
}

void Fenster::Innen::Neu(Ereignis::Art art, int32_t code, int32_t shift) {
  Ereignis e;
  e.art = art;
  e.code = code;
  e.shift = shift;
  uebersetzt.push_back(e);
}

void Fenster::Innen::TexturenFreigeben() {
  zwischen.reset();
  bild.reset();
  zwischenFaktor = 0;
}

SDL_Rect Einpassen(SDL_Rect r, const std::vector<SDL_Rect>& nutzbar) {
  if (nutzbar.empty()) return r;
  // The display it overlaps most; none: the first.
  SDL_Rect d = nutzbar.front();
  int64_t meiste = 0;
  for (const SDL_Rect& n : nutzbar) {
    SDL_Rect schnitt;
    if (!SDL_IntersectRect(&n, &r, &schnitt)) continue;
    const int64_t flaeche = int64_t(schnitt.w) * schnitt.h;
    if (flaeche > meiste) {
      meiste = flaeche;
      d = n;
    }
  }
  r.w = std::clamp(r.w, std::min(kKleinstesFensterB, d.w), d.w);
  r.h = std::clamp(r.h, std::min(kKleinstesFensterH, d.h), d.h);
  r.x = std::clamp(r.x, d.x, d.x + d.w - r.w);
  r.y = std::clamp(r.y, d.y, d.y + d.h - r.h);
  return r;
}

std::vector<SDL_Rect> NutzbareFlaechen() {
  std::vector<SDL_Rect> v;
  for (int32_t i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect n;
    if (SDL_GetDisplayUsableBounds(i, &n) == 0 && n.w > 0 && n.h > 0) v.push_back(n);
  }
  if (v.empty()) v.push_back(SDL_Rect{0, 0, BildBreite, BildHoehe});
  return v;
}

SDL_Rect Fenster::Innen::Fensterrahmen(int32_t anzeige) const {
  SDL_Rect platz{0, 0, BildBreite, BildHoehe};
  SDL_GetDisplayUsableBounds(anzeige, &platz);
  int32_t faktor = form.skalierung;
  // 2x only where its frame fits beside it too: a window pulled in by a few
  // pixels would show the picture at 1x in a sea of black.
  constexpr int32_t kRahmenRaum = 48;
  if (faktor <= 0) faktor = platz.w >= 2 * BildBreite + kRahmenRaum && platz.h >= 2 * BildHoehe + kRahmenRaum ? 2 : 1;
  SDL_Rect r{0, 0, BildBreite * faktor, BildHoehe * faktor};
  if (form.skalierung <= 0 && form.breite > 0 && form.hoehe > 0) {
    r.w = form.breite;
    r.h = form.hoehe;
  }
  // Centred on the display, or where it was; either way wholly on a display
  // there is now (one unplugged since, a size larger than the desktop).
  r.x = platz.x + (platz.w - r.w) / 2;
  r.y = platz.y + (platz.h - r.h) / 2;
  if (form.platzBekannt) {
    r.x = form.x;
    r.y = form.y;
  }
  return Einpassen(r, NutzbareFlaechen());
}

void Fenster::Innen::RahmenEinpassen() {
  SDL_PumpEvents();  // the window manager's frame is reported as an event
  int oben = 0, links = 0, unten = 0, rechts = 0;
  if (SDL_GetWindowBordersSize(fenster.get(), &oben, &links, &unten, &rechts) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(fenster.get(), &x, &y);
  SDL_GetWindowSize(fenster.get(), &w, &h);
  const SDL_Rect aussen{x - links, y - oben, w + links + rechts, h + oben + unten};
  const SDL_Rect r = Einpassen(aussen, NutzbareFlaechen());
  if (r.w != aussen.w || r.h != aussen.h) SDL_SetWindowSize(fenster.get(), r.w - links - rechts, r.h - oben - unten);
  if (r.x != aussen.x || r.y != aussen.y) SDL_SetWindowPosition(fenster.get(), r.x + links, r.y + oben);
}

void Fenster::Innen::FensterMerken() {
  if (!fenster) return;
  const int32_t a = SDL_GetWindowDisplayIndex(fenster.get());
  if (a >= 0) form.anzeige = a;
  if (vollbild) return;
  // Maximised: the size and place it had before stay what is remembered.
  form.maximiert = (SDL_GetWindowFlags(fenster.get()) & SDL_WINDOW_MAXIMIZED) != 0;
  if (form.maximiert) return;
  // The outer corner: a window manager places a new window's frame there,
  // so the next start puts it back where it was.
  int oben = 0, links = 0;
  if (SDL_GetWindowBordersSize(fenster.get(), &oben, &links, nullptr, nullptr) != 0) oben = links = 0;
  SDL_GetWindowPosition(fenster.get(), &form.x, &form.y);
  form.x -= links;
  form.y -= oben;
  SDL_GetWindowSize(fenster.get(), &form.breite, &form.hoehe);
  form.platzBekannt = true;
  form.skalierung = 0;  // the size now is the window's own
}

Fenster::Fenster() : innen_(std::make_unique<Innen>()) {}
Fenster::~Fenster() = default;

Fenster& Fenster::Instanz() {
  static Fenster f;
  return f;
}

void Fenster::Vorgabe(const Fensterform& form) {
  innen().form = form;
  innen().vollbild = form.vollbild;
}

Fensterform Fenster::Form() {
  Innen& in = innen();
  in.FensterMerken();
  Fensterform f = in.form;
  f.vollbild = in.vollbild;
  return f;
}

namespace {

// The OpenGL driver's name behind the current context ("" without one).
std::string GlName() {
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto f = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* s = f ? f(GL_RENDERER) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

// QUORVANE_DARSTELLUNG: "beschleunigt" or "flach" overrides the choice of
// the present path (measuring, a driver that is misjudged); in the browser
// "webgl" takes the page's own WebGL present also where WebGL draws in
// software (the browser tests set it in the program's ENV before it starts).
std::string_view Darstellungsvorgabe() {
  const char* v = SDL_getenv("QUORVANE_DARSTELLUNG");
  return v ? v : "";
}

// A GPU this process could draw with: a render node, or the device of a
// driver that brings its own (NVIDIA, WSL); in the browser a WebGL that is
// not a software rasteriser. Without one every OpenGL driver
// is a software rasteriser, and asking it costs its 60 MB and half a second:
// then the choice is made without it.
bool GrafikGeraet() {
#if defined(__EMSCRIPTEN__)
  return !web::WebGlInSoftware();
#elif defined(__linux__)
  std::error_code fehler;
  for (const char* pfad : {"/dev/nvidiactl", "/dev/dxg"}) {
    if (std::filesystem::exists(pfad, fehler)) return true;
  }
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", fehler)) {
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

namespace {

// The game's icon (symbol.bmp, 64 x 64 with alpha, made with the other icons).
void Symbol(SDL_Window* w) {
  const std::span<const uint8_t> bmp = dd::FindeRessource("symbol.bmp");
  if (bmp.empty()) return;
  SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), int(bmp.size())), 1);
  if (!s) return;
  SDL_SetWindowIcon(w, s);
  SDL_FreeSurface(s);
}

}  // namespace

SDL_Window* Fenster::Innen::FensterAnlegen(const std::string& titel) const {
#ifdef __EMSCRIPTEN__
  // In the browser the game starts inside the page (full screen needs the
  // player's gesture), its canvas at the whole factor the page has room for.
  return SDL_CreateWindow(titel.c_str(), 0, 0, BildBreite * web::Faktor(), BildHoehe * web::Faktor(), 0);
#endif
  // Full screen on the display it was last on, if that is there still.
  const int32_t anzeige = form.anzeige >= 0 && form.anzeige < SDL_GetNumVideoDisplays() ? form.anzeige : 0;
  SDL_Rect b{0, 0, BildBreite, BildHoehe};
  SDL_GetDisplayBounds(anzeige, &b);
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(anzeige, &m) == 0) {
    b.w = m.w;
    b.h = m.h;
  }
  // On an X server without a window manager a desktop full-screen window
  // keeps the size it was created with: create it covering the screen.
  if (!form.vollbild) b = Fensterrahmen(anzeige);
  const uint32_t art = SDL_WINDOW_RESIZABLE | (form.vollbild ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                       (!form.vollbild && form.maximiert ? SDL_WINDOW_MAXIMIZED : 0);
  SDL_Window* w = SDL_CreateWindow(titel.c_str(), b.x, b.y, b.w, b.h, art);
  if (w) {
    SDL_SetWindowMinimumSize(w, BildBreite / 4, BildHoehe / 4);
    Symbol(w);
  }
  return w;
}

// The accelerated renderer (SDL's software one where none can be had).
// With nurGpu one that draws in software is refused, and the window it was
// made on is replaced by a new one that never carried its OpenGL context.
bool Fenster::Innen::RendererAnlegen(bool nurGpu, const std::string& titel) {
  renderer.reset(SDL_CreateRenderer(fenster.get(), -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer && !nurGpu)
    renderer.reset(SDL_CreateRenderer(fenster.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer.get(), &info) == 0 && (!nurGpu || !Softwareraster(info.name, GlName()))) {
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    glFinish = SDL_GL_GetCurrentContext() ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderPresent(renderer.get());
    return true;
  }
  if (renderer) {
    renderer.reset();
    fenster.reset();
    fenster.reset(FensterAnlegen(titel));
  }
  return false;
}

// The accelerated renderer where a GPU draws; the window's own surface where
// the renderer (or the OpenGL driver behind it) is a software rasteriser, or
// where no accelerated renderer can be had; whatever renderer SDL has where
// the video driver gives no plain surface.
bool Fenster::Innen::DarstellungWaehlen(const std::string& titel) {
  const std::string_view wahl = Darstellungsvorgabe();
#ifdef __EMSCRIPTEN__
  // In the browser a real GPU gets the 16-bit frame as it is (SDL's renderer
  // where the page's own WebGL cannot be had).
  if ((wahl == "webgl" || (wahl != "beschleunigt" && wahl != "flach" && GrafikGeraet())) && web::GlbildAnlegen()) {
    glbild = true;
    return true;
  }
#endif
  if ((wahl == "beschleunigt" || (wahl != "flach" && GrafikGeraet())) && RendererAnlegen(wahl != "beschleunigt", titel))
    return true;
  if (!fenster) return false;
  // The surface is SDL's own memory, not a texture of yet another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Surface* s = SDL_GetWindowSurface(fenster.get())) {
    flach = true;
    vsync = false;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_UpdateWindowSurface(fenster.get());
    return true;
  }
  return RendererAnlegen(false, titel);
}

bool Fenster::Zeige(const std::string& titel) {
  Innen& in = innen();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!in.fenster) {
#ifdef __EMSCRIPTEN__
    in.form.vollbild = false;
#endif
    in.fenster.reset(in.FensterAnlegen(titel));
    if (!in.fenster) return false;
    in.vollbild = in.form.vollbild;
    in.flach = false;
    in.glbild = false;
    in.vsync = false;
    const bool darstellen = !Kopflos() || Darstellungsvorgabe() == "flach";
    if (darstellen && !in.DarstellungWaehlen(titel)) {
      in.renderer.reset();
      in.fenster.reset();
      return false;
    }
    if (!in.vollbild) in.RahmenEinpassen();
    SteuergeraeteStarten();
    SDL_StartTextInput();
    // What the new window reports about itself (shown, exposed, focused) is
    // the state it starts in; later reports are changes.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
  } else {
    SDL_SetWindowTitle(in.fenster.get(), titel.c_str());
    SDL_ShowWindow(in.fenster.get());
  }
  in.verborgen = false;
  // Showing the window activates it.
  in.Neu(Ereignis::Art::Activate);
  return true;
}

bool Fenster::Flach() const { return innen().flach; }

bool Fenster::Sichtbar() const {
  const Innen& in = innen();
  return in.fenster && !in.verborgen;
}

void Fenster::Vollbild(bool an) {
  Innen& in = innen();
  if (!in.fenster) return;
#ifdef __EMSCRIPTEN__
  web::Vollbild(an);
  in.vollbild = an;
  return;
#endif
  if (an) {
    in.FensterMerken();
    SDL_Rect b{0, 0, BildBreite, BildHoehe};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(in.fenster.get()) < 0 ? 0 : SDL_GetWindowDisplayIndex(in.fenster.get()), &b);
    SDL_SetWindowPosition(in.fenster.get(), b.x, b.y);
    SDL_SetWindowSize(in.fenster.get(), b.w, b.h);
    SDL_SetWindowFullscreen(in.fenster.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(in.fenster.get(), 0);
    int32_t anzeige = SDL_GetWindowDisplayIndex(in.fenster.get());
    if (anzeige < 0) anzeige = 0;
    const SDL_Rect r = in.Fensterrahmen(anzeige);
    SDL_SetWindowSize(in.fenster.get(), r.w, r.h);
    // SDL places the inside here; r is the outer corner.
    int oben = 0, links = 0;
    if (SDL_GetWindowBordersSize(in.fenster.get(), &oben, &links, nullptr, nullptr) != 0) oben = links = 0;
    SDL_SetWindowPosition(in.fenster.get(), r.x + links, r.y + oben);
    if (in.form.maximiert) SDL_MaximizeWindow(in.fenster.get());
  }
  in.vollbild = an;
  in.ganzNeu = true;
}

bool Fenster::IstVollbild() const { return innen().vollbild; }

bool Fenster::Exklusiv() const {
  const Innen& in = innen();
  return in.fokus && !in.verborgen;
}

void Fenster::Ereignispunkt() {
  Innen& in = innen();
  in.SteuergeraetTakt();
  if (Nahtstellen().haken) {
    Nahtstellen().haken();
    return;
  }
#ifdef __EMSCRIPTEN__
  web::Atempause();
  if (!(in.fokus && !in.verborgen) && in.fenster) web::Warte(10);
#else
  if (!(in.fokus && !in.verborgen) && in.fenster && !Kopflos()) SDL_WaitEventTimeout(nullptr, 10);
#endif
  if (MitschnittLaeuft()) MitschnittEreignispunkt(Exklusiv());
}

bool Fenster::Innen::AusDemSystem(Ereignis& e) {
  if (uebersetzt.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SteuergeraeteAbfragen();
    SDL_Event ev;
    while (uebersetzt.empty() && SDL_PollEvent(&ev)) Uebersetze(Instanz(), ev);
  }
  if (uebersetzt.empty()) return false;
  e = uebersetzt.front();
  uebersetzt.pop_front();
  return true;
}

bool Fenster::HoleEreignis(Ereignis& e) {
  Innen& in = innen();
  if (!in.eingeschoben.empty()) {
    e = in.eingeschoben.front();
    in.eingeschoben.pop_front();
  } else if (MitschnittLaeuft() ? !MitschnittHole(in, e) : !in.AusDemSystem(e)) {
    return false;
  }
  in.Anwenden(e);
  return true;
}

void Fenster::Schliesse() {
  Innen& in = innen();
  in.FensterMerken();
  in.TexturenFreigeben();
  in.renderer.reset();
#ifdef __EMSCRIPTEN__
  if (in.glbild) web::GlbildFreigeben();
#endif
  in.glbild = false;
  in.fenster.reset();
  in.flach = false;
  in.glFinish = nullptr;
  in.letzteFlaeche = nullptr;
  in.ganzNeu = true;
  in.vsyncZahl = 0;  // a new window starts its pacing anew
  in.vsyncSumme = {};
  in.frist = {};
  in.letzteDarstellung = {};
  in.uebersetzt.clear();
}

bool Fenster::CursorSichtbar() const { return innen().naehte.cursorZaehler >= 0; }

uint32_t Fenster::SystemId() const {
  const Innen& in = innen();
  return in.fenster ? SDL_GetWindowID(in.fenster.get()) : 0;
}

}  // namespace win
