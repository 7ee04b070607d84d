// The browser's side of the window layer: each blocking wait of the game
// hands control back to the browser (ASYNCIFY unwinds and later resumes the
// game's stack), so that the page stays alive while the game's own loops
// stay exactly as on the desktop. The page's JavaScript (web/seite.js,
// web/vorlauf.js) provides the game area, the box and the storage.
#include "platform/web/Browser.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/Bildschirm.h"
#include "platform/DirectSound.h"
#include "platform/Innen.h"
#include "platform/Ordner.h"

// clang-format off
EM_JS(void, quorvane_naechstes_bild, (), {
  // For the page (and its tests): when the first picture was shown.
  if (window.quorvaneErstesBild === undefined) window.quorvaneErstesBild = performance.now();
  Asyncify.handleSleep(function(weiter) {
    // A hidden page runs no animation frames: a timer then wakes the game.
    var fertig = false;
    var los = function() { if (!fertig) { fertig = true; weiter(); } };
    requestAnimationFrame(los);
    setTimeout(los, 100);
  });
});
// The game's loops have been resumed by the browser since their first wait:
// when main returns at last, its status ends the program as a return from
// main would (this emscripten does not do that after a resumed main).
EM_JS(void, quorvane_ende_vorbereiten, (), {
  if (Asyncify.asyncPromiseHandlers) return;
  Asyncify.asyncPromiseHandlers = {
    resolve: function(status) {
      try { exit(status); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    },
    reject: function(e) { throw e; }
  };
});
EM_JS(int, quorvane_faktor, (), {
  var c = Module['canvas'];
  var b = c && c.parentElement ? c.parentElement.getBoundingClientRect() : null;
  if (!b || b.width <= 0 || b.height <= 0) return 1;
  var d = window.devicePixelRatio || 1;
  return Math.max(1, Math.floor(Math.min(b.width * d / 640, b.height * d / 480)));
});
EM_JS(void, quorvane_vollbild, (int an), {
  if (Module['vollbild']) Module['vollbild'](!!an);
});
EM_JS(int, quorvane_ist_vollbild, (), {
  return document.fullscreenElement ? 1 : 0;
});
EM_JS(void, quorvane_meldung_zeigen, (const char* text), {
  Module['meldungOffen'] = true;
  if (Module['meldung']) Module['meldung'](UTF8ToString(text), function() { Module['meldungOffen'] = false; });
  else Module['meldungOffen'] = false;
});
EM_JS(int, quorvane_meldung_offen, (), { return Module['meldungOffen'] ? 1 : 0; });
// A storage step that has not answered within its time is given up on, and
// with it the storage: later writes fail at once instead of waiting again.
EM_JS(void, quorvane_speicher_schritt, (int einlesen), {
  Module['sicherung'] = 0;
  if (Module['speicherFehler']) {
    Module['sicherung'] = 2;  // no storage behind the folder
    return;
  }
  var offen = true;
  var fertig = function(fehler) {
    if (!offen) return;
    offen = false;
    clearTimeout(frist);
    if (fehler) console.warn('quorvane: Speicher', String(fehler));
    Module['sicherung'] = fehler ? 2 : 1;
  };
  var frist = setTimeout(function() {
    Module['speicherFehler'] = 'IndexedDB did not answer';
    fertig(Module['speicherFehler']);
  }, 5000);
  try {
    FS.syncfs(!!einlesen, fertig);
  } catch (e) {
    fertig(e);
  }
});
EM_JS(int, quorvane_sicherung, (), { return Module['sicherung'] | 0; });
// The Web Lock is held by a promise that is resolved on release; a lock not
// granted within a second (another tab hangs) is abandoned, as is one in a
// browser without Web Locks (an insecure origin).
EM_JS(void, quorvane_sperre_anfordern, (), {
  Module['sperre'] = 0;
  var locks = navigator.locks;
  if (!locks || !locks.request) {
    Module['sperre'] = 2;
    return;
  }
  var abbruch = new AbortController();
  var frist = setTimeout(function() { abbruch.abort(); }, 1000);
  locks.request('quorvane-spielstand', { signal: abbruch.signal }, function() {
    clearTimeout(frist);
    Module['sperre'] = 1;
    return new Promise(function(loslassen) { Module['sperreLassen'] = loslassen; });
  }).catch(function() { Module['sperre'] = 2; });
});
EM_JS(int, quorvane_sperre, (), { return Module['sperre'] | 0; });
EM_JS(void, quorvane_sperre_lassen, (), {
  var f = Module['sperreLassen'];
  Module['sperreLassen'] = null;
  if (f) f();
});
// The page's sound controls: what the player set there (-1: nothing new),
// and the layer's state back to them (F10 and Page Up/Down change it too).
EM_JS(int, quorvane_ton_wunsch, (), {
  var w = Module['tonWunsch'];
  Module['tonWunsch'] = undefined;
  return w ? (w.stumm ? 1000 : 0) + Math.max(0, Math.min(100, w.lautstaerke | 0)) : -1;
});
EM_JS(void, quorvane_ton_stand, (int stumm, int lautstaerke), {
  if (Module['tonStand']) Module['tonStand'](!!stumm, lautstaerke);
});
// The renderer behind WebGL, asked of a canvas of its own (the game's
// canvas keeps no context it will not use).
EM_JS(int, quorvane_webgl_in_software, (), {
  try {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 1;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var weg = gl.getExtension('WEBGL_lose_context');
    if (weg) weg.loseContext();
    Module['webglRenderer'] = name;
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
EM_JS(void, quorvane_wiedergabe_stand, (int tempo, int pausiert, int ende), {
  if (Module['wiedergabeStand']) Module['wiedergabeStand'](tempo, !!pausiert, !!ende);
});
EM_JS(int, quorvane_klaenge_bereit, (), { return Module['klaengeBereit'] ? 1 : 0; });
// Sound only while the game has the focus: the game stands still without it,
// and so does the audio context (resumed only where it was suspended here).
EM_JS(void, quorvane_ton_fokus, (int fokus), {
  var c = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!c) return;
  if (!fokus && c.state === 'running') {
    Module['tonAngehalten'] = true;
    c.suspend();
  } else if (fokus && Module['tonAngehalten']) {
    Module['tonAngehalten'] = false;
    c.resume();
  }
});
// The browser keeps its own shortcuts (reload, zoom, find, developer tools):
// keys with Ctrl or Meta and the function keys the game does not use never
// reach SDL, which would swallow them. A key's release goes where its press
// went.
EM_JS(void, quorvane_tasten_teilen, (), {
  var durch = {};
  var browsers = function(e) {
    if (e.ctrlKey || e.metaKey) return !/^(Control|Meta)/.test(e.code);
    return /^F([1-9]|12)$/.test(e.code);
  };
  window.addEventListener('keydown', function(e) {
    if (!browsers(e)) return;
    durch[e.code] = true;
    e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keyup', function(e) {
    if (!durch[e.code]) return;
    delete durch[e.code];
    e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keypress', function(e) { if (browsers(e)) e.stopImmediatePropagation(); }, true);
});
// clang-format on

// From web/bibliothek.js: pulls in the JavaScript SDL's audio needs.
extern "C" void quorvane_audio_helfer();

namespace win::web {

namespace {

double g_letzteRunde = 0;  // when the browser last had its turn
bool g_zeigerGesetzt = true;  // the layer's pointer holds until the mouse moves
int32_t g_zeigerX = BildBreite / 2, g_zeigerY = BildHoehe / 2;
int g_tonFokus = -1;  // the focus the sound last followed
int g_tonStand = -1;  // mute and volume as the page's controls last showed them
std::vector<uint16_t> g_letztesBild;  // the frame presented last
int g_letzteBreite = 0, g_letzteHoehe = 0;

// The page's sound controls and the layer's volume kept in step.
void TonAbgleichen() {
  const int wunsch = quorvane_ton_wunsch();
  if (wunsch >= 0) {
    ds::SetzeStumm(wunsch >= 1000);
    ds::SetzeLautstaerke(wunsch % 1000);
  }
  const int stand = (ds::Stumm() ? 1000 : 0) + ds::Lautstaerke();
  if (stand != g_tonStand) {
    g_tonStand = stand;
    quorvane_ton_stand(ds::Stumm() ? 1 : 0, ds::Lautstaerke());
  }
}

void Abgegeben() { g_letzteRunde = emscripten_get_now(); }

// The canvas holds the picture at a whole factor: the presenter then scales
// it sharp, and the page scales the canvas the rest of the way.
void CanvasAnpassen() {
  Fenster::Innen& in = Fenster::Instanz().innen();
  if (!in.fenster) return;
  const int32_t k = Faktor();
  int w = 0, h = 0;
  SDL_GetWindowSize(in.fenster.get(), &w, &h);
  if (w != BildBreite * k || h != BildHoehe * k) SDL_SetWindowSize(in.fenster.get(), BildBreite * k, BildHoehe * k);
  in.vollbild = quorvane_ist_vollbild() != 0;
}

}  // namespace

void Atempause() {
  static const bool helfer = (quorvane_audio_helfer(), quorvane_ende_vorbereiten(), quorvane_tasten_teilen(), true);
  (void)helfer;
  CanvasAnpassen();
  const int fokus = Fenster::Instanz().Exklusiv() ? 1 : 0;
  if (fokus != g_tonFokus) {
    g_tonFokus = fokus;
    quorvane_ton_fokus(fokus);
  }
  TonAbgleichen();
  Beruehrung();
  if (emscripten_get_now() - g_letzteRunde >= 50) Warte(0);
}

void NaechstesBild() {
  quorvane_naechstes_bild();
  Abgegeben();
}

void Warte(int32_t ms) {
  emscripten_sleep(unsigned(ms < 0 ? 0 : ms));
  Abgegeben();
}

void Vollbild(bool an) { quorvane_vollbild(an ? 1 : 0); }

int32_t Faktor() { return quorvane_faktor(); }

void Meldung(const std::string& text) {
  quorvane_meldung_zeigen(text.c_str());
  while (quorvane_meldung_offen()) Warte(50);
}

bool ImSpeicher(const std::string& pfad) { return pfad.rfind(DatenOrdner() + "/", 0) == 0; }

namespace {

bool Speicherschritt(bool einlesen) {
  quorvane_speicher_schritt(einlesen ? 1 : 0);
  while (quorvane_sicherung() == 0) Warte(1);
  return quorvane_sicherung() == 1;
}

}  // namespace

bool Sichern() { return Speicherschritt(false); }

void SperreNehmen() {
  quorvane_sperre_anfordern();
  while (quorvane_sperre() == 0) Warte(1);
  Speicherschritt(true);
}

void SperreLassen() { quorvane_sperre_lassen(); }

bool ZeigerLesen(int32_t& x, int32_t& y) {
  if (!g_zeigerGesetzt) return false;
  x = g_zeigerX;
  y = g_zeigerY;
  return true;
}

void ZeigerSetzen(int32_t x, int32_t y) {
  g_zeigerGesetzt = true;
  g_zeigerX = x;
  g_zeigerY = y;
}

void ZeigerFrei() { g_zeigerGesetzt = false; }

bool WebGlInSoftware() { return quorvane_webgl_in_software() != 0; }

bool Unveraendert(const uint16_t* pixel, int32_t abstand, int32_t* von, int32_t* bis) {
  int w = 0, h = 0;
  if (Fenster::Innen& in = Fenster::Instanz().innen(); in.fenster) SDL_GetWindowSize(in.fenster.get(), &w, &h);
  const size_t n = size_t(BildBreite) * BildHoehe;
  const bool alles = g_letztesBild.size() != n || w != g_letzteBreite || h != g_letzteHoehe;
  g_letztesBild.resize(n);
  int32_t erste = BildHoehe, letzte = -1;
  for (int32_t y = 0; y < BildHoehe; ++y) {
    uint16_t* zeile = g_letztesBild.data() + size_t(y) * BildBreite;
    const uint16_t* q = pixel + int64_t(y) * abstand;
    if (!alles && std::memcmp(zeile, q, size_t(BildBreite) * 2) == 0) continue;
    std::memcpy(zeile, q, size_t(BildBreite) * 2);
    if (erste > y) erste = y;
    letzte = y;
  }
  g_letzteBreite = w;
  g_letzteHoehe = h;
  if (von) *von = letzte < 0 ? 0 : erste;
  if (bis) *bis = letzte + 1;
  return letzte < 0;
}

void KlaengeAbwarten() {
  while (!quorvane_klaenge_bereit()) Warte(10);
}

void Wiedergabestand(int32_t tempo, bool pausiert, bool ende) {
  quorvane_wiedergabe_stand(tempo, pausiert ? 1 : 0, ende ? 1 : 0);
}

}  // namespace win::web
