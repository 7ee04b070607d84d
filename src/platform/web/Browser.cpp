// The browser's side of the window layer: each blocking wait of the game
// hands control back to the browser (ASYNCIFY unwinds and later resumes the
// game's stack), so that the page stays alive while the game's own loops
// stay exactly as on the desktop. The page's JavaScript (web/seite.js,
// web/vorlauf.js) provides the game area, the box and the storage.
#include "platform/web/Browser.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/Bildschirm.h"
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
EM_JS(void, quorvane_sichern_beginnen, (), {
  Module['sicherung'] = 0;
  if (Module['speicherFehler']) {
    Module['sicherung'] = 2;  // no storage behind the folder
    return;
  }
  try {
    FS.syncfs(false, function(fehler) {
      if (fehler) console.warn('Quorvane: storage', fehler);
      Module['sicherung'] = fehler ? 2 : 1;
    });
  } catch (e) {
    console.warn('Quorvane: storage', e);
    Module['sicherung'] = 2;
  }
});
EM_JS(int, quorvane_sicherung, (), { return Module['sicherung'] | 0; });
// clang-format on

// From web/bibliothek.js: pulls in the JavaScript SDL's audio needs.
extern "C" void quorvane_audio_helfer();

namespace win::web {

namespace {

double g_letzteRunde = 0;  // when the browser last had its turn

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
  static const bool helfer = (quorvane_audio_helfer(), quorvane_ende_vorbereiten(), true);
  (void)helfer;
  CanvasAnpassen();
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

bool Sichern() {
  quorvane_sichern_beginnen();
  while (quorvane_sicherung() == 0) Warte(1);
  return quorvane_sicherung() == 1;
}

}  // namespace win::web
