// Loads the game into the page: every file at once, each packed (gzip) and
// unpacked here as it arrives, while a bar shows the progress. The wasm is
// compiled while it streams in; the program starts on the canvas as soon as
// it is there. The sounds come after: the game's own synthesiser makes them
// in a worker while the start screen is up (the few files it would not make
// byte for byte come packed), and the game waits for them only when it
// first plays one. When the program ends, the page says so and offers a new
// start. The page's language (web/sprache.js) is the game's too; in English
// its pictures with words come as a file of their own, before the start.
//
// The session is recorded in the desktop's format (the button saves it as a
// file); ?aufnahme=URL (of this page's own server) plays a recording back
// instead, as quorvane --wiedergabe does. When the page is served by the
// world table's server (its /api/status says so), a switch, off until the
// player turns it on and remembered in this browser, sends the recording of
// each finished round to the table (/api/runden), which replays it itself.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var sprache = window.quorvaneSprache, T = sprache.T;  // web/sprache.js
  var buehne = $('buehne');

  // One file's bytes, counted into the bar as they arrive, unpacked on the
  // way; `angekommen` is called when the last byte is in.
  function lade(name, stand, angekommen) {
    return fetch(name).then(function (antwort) {
      if (!antwort.ok) throw new Error(name + ': ' + antwort.status);
      stand.gesamt[name] = Number(antwort.headers.get('Content-Length')) || 0;
      var zaehler = new TransformStream({
        transform: function (teil, weiter) {
          stand.geladen[name] = (stand.geladen[name] || 0) + teil.length;
          stand.zeige();
          weiter.enqueue(teil);
        },
        flush: function () { if (angekommen) angekommen(); }
      });
      var strom = antwort.body.pipeThrough(zaehler);
      if (/\.gz$/.test(name)) strom = strom.pipeThrough(new DecompressionStream('gzip'));
      return new Response(strom, { headers: { 'Content-Type': /\.wasm/.test(name) ? 'application/wasm' : '' } });
    });
  }

  function summe(o) {
    var s = 0;
    for (var k in o) s += o[k];
    return s;
  }

  var stand = {
    gesamt: {}, geladen: {},
    zeige: function () {
      var g = summe(this.gesamt), l = summe(this.geladen);
      var anteil = g > 0 ? Math.min(1, l / g) : 0;
      $('fortschritt').style.width = (anteil * 100).toFixed(1) + '%';
      $('ladezahl').textContent = (l / 1048576).toFixed(1) + T(' von ', ' of ') + (g / 1048576).toFixed(1) + ' MB';
    }
  };

  function fehler(text) {
    $('laden').hidden = false;
    $('ladetext').textContent = T('Das Spiel konnte nicht geladen werden: ', 'The game could not be loaded: ') + text;
  }

  // Full screen for the stage; Alt+Enter in the game and the button both come here.
  function vollbild(an) {
    if (an && !document.fullscreenElement) {
      var p = buehne.requestFullscreen && buehne.requestFullscreen();
      if (p && p.catch) p.catch(function (e) { console.warn('quorvane: Vollbild abgelehnt', e); });
    } else if (!an && document.fullscreenElement) {
      document.exitFullscreen();
    }
  }
  $('vollbild').addEventListener('click', function () {
    vollbild(!document.fullscreenElement);
    $('vollbild').blur();  // keys go back to the game
  });

  // The stage at the largest whole factor of the picture that fits the
  // page (in device pixels) where that is twice or more; below that, and on
  // a phone or tablet (web/beruehrung.js), it fills the room it has
  // (web/seite.css scales it pixelated).
  function buehneAnpassen() {
    var d = window.devicePixelRatio || 1;
    var platz = document.querySelector('main').getBoundingClientRect();
    var k = Math.floor(Math.min(platz.width * d / 640, platz.height * d / 480));
    if (document.body.classList.contains('beruehrung')) k = 0;
    buehne.style.width = k >= 2 ? (640 * k / d) + 'px' : '';
  }
  window.addEventListener('resize', buehneAnpassen);
  buehneAnpassen();

  // Mute and volume: the page's controls and the game's keys (F10, Page
  // Up/Down) change the same setting, which this browser remembers.
  var TON = 'quorvane-ton';
  function tonGemerkt() {
    try { return JSON.parse(localStorage.getItem(TON)) || null; } catch (e) { return null; }
  }
  function tonZeigen(stumm, lautstaerke) {
    $('stumm').setAttribute('aria-pressed', String(stumm));
    $('stumm').textContent = stumm ? T('Ton an', 'Unmute') : T('Ton aus', 'Mute');
    $('lautstaerke').value = String(lautstaerke);
    try { localStorage.setItem(TON, JSON.stringify({ stumm: stumm, lautstaerke: lautstaerke })); } catch (e) { /* not kept */ }
  }
  function tonWuenschen() {
    if (!window.Module) return;
    window.Module.tonWunsch = { stumm: $('stumm').getAttribute('aria-pressed') === 'true',
                                lautstaerke: Number($('lautstaerke').value) };
  }
  $('stumm').addEventListener('click', function () {
    $('stumm').setAttribute('aria-pressed', String($('stumm').getAttribute('aria-pressed') !== 'true'));
    tonWuenschen();
    $('stumm').blur();
  });
  $('lautstaerke').addEventListener('input', tonWuenschen);
  $('lautstaerke').addEventListener('change', function () { $('lautstaerke').blur(); });

  // The program's message box: shown over the stage until OK is pressed.
  var meldungFertig = null;
  function meldung(text, fertig) {
    $('meldungstext').textContent = text;
    $('meldung').hidden = false;
    meldungFertig = fertig;
    $('meldungok').focus();
  }
  $('meldungok').addEventListener('click', function () {
    $('meldung').hidden = true;
    var f = meldungFertig;
    meldungFertig = null;
    if (f) f();
  });

  $('neustart').addEventListener('click', function () { location.reload(); });

  var AUFNAHME = '/aufnahme.txt', WIEDERGABE = '/wiedergabe.txt', SCHALTER = 'quorvane.rangliste';
  // A recording the table did not get is kept in the browser under this
  // prefix and this session's name, and sent at the next visit.
  var AUSSTEHEND = 'quorvane.ausstehend.', SITZUNG = AUSSTEHEND + Date.now() + '.' + Math.random().toString(36).slice(2);

  // ?aufnahme=URL: the recording to play back, from this page's own server only.
  function wiedergabeAdresse() {
    var wert = new URLSearchParams(location.search).get('aufnahme');
    if (!wert) return null;
    var u = new URL(wert, location.href);
    if (u.origin !== location.origin) throw new Error(T('Aufnahmen werden nur von diesem Server abgespielt', 'Recordings are played from this server only'));
    return u.href;
  }
  function ladeAufnahme(adresse) {
    if (!adresse) return Promise.resolve(null);
    return fetch(adresse, { credentials: 'same-origin', redirect: 'error' }).then(function (antwort) {
      if (!antwort.ok) throw new Error(T('die Aufnahme: ', 'the recording: ') + antwort.status);
      return antwort.arrayBuffer();
    });
  }

  // The world table: the switch and the link appear only on its own server.
  var rangliste = { dienst: false, letzte: null, gesendet: [] };
  window.quorvaneRangliste = rangliste;
  function gemerkt() {
    try { return localStorage.getItem(SCHALTER) === 'ja'; } catch (e) { return false; }
  }
  function merken(an) {
    try { localStorage.setItem(SCHALTER, an ? 'ja' : 'nein'); } catch (e) { /* not remembered, still works */ }
  }
  function zeigeStand(text) { $('ranglistenstand').textContent = text; }
  function aufbewahren(schluessel, text) {
    try {
      if (text === null) localStorage.removeItem(schluessel);
      else localStorage.setItem(schluessel, text);
    } catch (e) { /* no storage: it goes with the next round */ }
  }
  function frueherAusstehend() {
    var liste = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var k = localStorage.key(i);
        if (k.indexOf(AUSSTEHEND) === 0 && k !== SITZUNG) liste.push(k);
      }
    } catch (e) { /* no storage */ }
    return liste;
  }
  fetch('/api/status', { credentials: 'same-origin' }).then(function (antwort) {
    return antwort.ok ? antwort.json() : null;
  }).then(function (status) {
    if (!status || status.dienst !== 'quorvane-rangliste') return;
    rangliste.dienst = true;
    document.body.classList.add('rangliste');
    $('rangliste').checked = gemerkt();
    $('eintragen').hidden = false;
    $('weltrangliste').hidden = false;
    if ($('rangliste').checked) nachholen();
  }).catch(function () { /* a plain static server: no table */ });
  $('rangliste').addEventListener('change', function () {
    merken(this.checked);
    this.blur();  // keys go back to the game
    if (this.checked) nachholen();
  });
  // What earlier visits could not send, then this session's last round.
  function nachholen() {
    frueherAusstehend().reduce(function (vorher, k) {
      return vorher.then(function () {
        var text = null;
        try { text = localStorage.getItem(k); } catch (e) { text = null; }
        return text ? senden(text, k) : null;
      });
    }, Promise.resolve()).then(function () {
      if (rangliste.letzte) senden(rangliste.letzte, SITZUNG);
    });
  }

  function senden(text, schluessel) {
    var form = new FormData();
    form.append('aufnahme', new Blob([text], { type: 'text/plain' }), 'aufnahme.txt');
    zeigeStand(T('Weltrangliste: wird gesendet …', 'World table: sending …'));
    return fetch('/api/runden', { method: 'POST', body: form, credentials: 'same-origin' }).then(function (antwort) {
      return antwort.json().catch(function () { return {}; }).then(function (inhalt) {
        rangliste.gesendet.push(antwort.status);
        var endgueltig = [201, 409, 413, 422].indexOf(antwort.status) >= 0;
        aufbewahren(schluessel, endgueltig ? null : text);
        if (antwort.status === 201) {
          var runden = (inhalt.runden || []).map(function (r) { return r.name + ' ' + r.punkte; });
          zeigeStand(T('Weltrangliste: eingetragen', 'World table: entered') + (runden.length ? ' (' + runden.join(', ') + ')' : ''));
        } else if (antwort.status === 409) {
          zeigeStand(T('Weltrangliste: schon eingetragen', 'World table: entered already'));
        } else if (antwort.status === 413 || antwort.status === 422) {
          zeigeStand(T('Weltrangliste: nicht angenommen', 'World table: not accepted') + (inhalt.fehler ? ': ' + inhalt.fehler : ''));
        } else {
          zeigeStand(T('Weltrangliste: nicht erreicht (', 'World table: not reached (') + antwort.status +
            T('), die nächste Runde sendet sie mit', '), the next round sends it along'));
        }
      });
    }).catch(function () {
      rangliste.gesendet.push(0);
      aufbewahren(schluessel, text);
      zeigeStand(T('Weltrangliste: nicht erreicht, die nächste Runde sendet sie mit',
                 'World table: not reached, the next round sends it along'));
    });
  }
  // From the program, once a round's result is final: the whole recording so far.
  function rundeFertig(text) {
    rangliste.letzte = text;
    if (rangliste.dienst && $('rangliste').checked) senden(text, SITZUNG);
  }

  $('speichern').addEventListener('click', function () {
    this.blur();
    var bytes = null;
    try { bytes = window.Module && Module.FS && Module.FS.readFile(AUFNAHME); } catch (e) { bytes = null; }
    if (!bytes) {
      zeigeStand(T('Noch keine Aufnahme', 'No recording yet'));
      return;
    }
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    a.download = 'quorvane-' + new Date().toISOString().replace(/[:.]/g, '-') + '.txt';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  });

  // The sounds, made in the worker or unpacked, go into the program's
  // /sound folder once both they and the program's file system are there.
  var klaenge = null, dateisystem = false;
  function klaengeAblegen() {
    if (!klaenge || !dateisystem) return;
    var FS = window.Module.FS;
    try { FS.mkdir('/sound'); } catch (e) { /* there already */ }
    for (var n in klaenge) FS.writeFile('/sound/' + n, klaenge[n]);
    window.Module.klaengeBereit = true;
    window.quorvaneKlaenge = performance.now() - t0;
    dienstAnmelden();
  }
  function klaengeFehlen(e) {
    console.warn('quorvane: keine Klänge:', e);
    klaenge = {};
    klaengeAblegen();
  }
  function synthetisiere(js, wasm) {
    return new Promise(function (fertig, fehlschlag) {
      var arbeit = new Worker('klangarbeit.js');
      var url = URL.createObjectURL(new Blob([js], { type: 'text/javascript' }));
      arbeit.onmessage = function (e) {
        arbeit.terminate();
        URL.revokeObjectURL(url);
        if (e.data.fehler) fehlschlag(new Error(e.data.fehler));
        else fertig(e.data.dateien);
      };
      arbeit.onerror = function (e) { fehlschlag(new Error(e.message)); };
      arbeit.postMessage({ js: url, wasm: wasm }, [wasm]);
    });
  }

  // The program first, its two files at once; the sounds' files once the
  // wasm is in, so that they do not hold up the start screen.
  // The program built with SIMD and bulk memory where the browser has them
  // (web/merkmale.js), the plain one elsewhere.
  var art = self.quorvaneSimd ? 'simd/' : '';
  window.quorvaneArt = self.quorvaneSimd ? 'simd' : 'einfach';
  var t0 = performance.now();
  var wasmDa;
  var wasmAngekommen = new Promise(function (f) { wasmDa = f; });
  var wasm = lade(art + 'quorvane.wasm.gz', stand, wasmDa).then(function (r) {
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r)
      : r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });
  var programm = lade(art + 'quorvane.js.gz', stand).then(function (r) { return r.text(); });
  // The pictures of the page's language where they are not the program's own (German).
  var bilder = sprache.bilder ? lade(sprache.bilder, stand).then(function (r) { return r.arrayBuffer(); }) : null;
  wasmAngekommen.then(function () {
    var synth = Promise.all([lade('quorvane_klaenge.js.gz', stand).then(function (r) { return r.text(); }),
                             lade('quorvane_klaenge.wasm.gz', stand).then(function (r) { return r.arrayBuffer(); })])
      .then(function (s) { return synthetisiere(s[0], s[1]); });
    var beigelegt = fetch('klaenge.json').then(function (r) { return r.json(); }).then(function (liste) {
      return Promise.all(liste.beigelegt.map(function (n) {
        return lade('klang/' + n + '.gz', stand).then(function (r) { return r.arrayBuffer(); })
          .then(function (b) { return [n, new Uint8Array(b)]; });
      }));
    });
    return Promise.all([synth, beigelegt]).then(function (e) {
      e[1].forEach(function (d) { e[0][d[0]] = d[1]; });
      klaenge = e[0];
      klaengeAblegen();
    });
  }).catch(klaengeFehlen);

  // A playback's buttons press the playback's keys (as the player would),
  // and show its speed and pause as the program reports them.
  function taste(code, keyCode, key) {
    ['keydown', 'keyup'].forEach(function (art) {
      var e = new KeyboardEvent(art, { key: key, code: code, bubbles: true, cancelable: true });
      Object.defineProperty(e, 'keyCode', { get: function () { return keyCode; } });
      window.dispatchEvent(e);
    });
  }
  [['langsamer', 'ArrowLeft', 37, 'ArrowLeft'], ['abspielpause', 'Space', 32, ' '],
   ['schneller', 'ArrowRight', 39, 'ArrowRight'], ['abspielende', 'Escape', 27, 'Escape']].forEach(function (k) {
    $(k[0]).addEventListener('click', function () {
      this.blur();  // keys go back to the game
      taste(k[1], k[2], k[3]);
    });
  });
  function wiedergabeStand(tempo, pausiert, ende) {
    window.quorvaneWiedergabe = { tempo: tempo, pausiert: pausiert, ende: ende };
    $('wiedergabe').hidden = false;
    $('speichern').hidden = true;  // a playback records nothing
    $('tempo').textContent = ende ? T('Ende', 'End') : tempo + 'x';
    $('abspielpause').setAttribute('aria-pressed', String(pausiert));
    $('abspielpause').textContent = pausiert ? T('Weiter', 'Resume') : 'Pause';
  }

  var wiedergabeDatei = Promise.resolve().then(wiedergabeAdresse).then(ladeAufnahme);
  Promise.all([programm, wiedergabeDatei, bilder]).then(function (geladen) {
    var js = geladen[0], wiedergabe = geladen[1];
    $('ladetext').textContent = T('Startet …', 'Starting …');
    window.Module = {
      canvas: $('canvas'),
      vollbild: vollbild,
      meldung: meldung,
      rundeFertig: rundeFertig,
      wiedergabeStand: wiedergabeStand,
      // A playback of the recording given, or this session recorded.
      arguments: ['--sprache', sprache.name].concat(wiedergabe ? ['--wiedergabe', WIEDERGABE]
        : ['--aufnahme', AUFNAHME, '--rangliste', location.origin]),
      klaengeBereit: false,
      tonWunsch: tonGemerkt() || undefined,
      tonStand: tonZeigen,
      // The program file, compiled while it came in.
      instantiateWasm: function (imports, bereit) {
        wasm.then(function (modul) {
          return WebAssembly.instantiate(modul, imports).then(function (instanz) { bereit(instanz, modul); });
        }).catch(function (e) { fehler(String(e)); });
        return {};
      },
      preRun: [function () {
        if (wiedergabe) window.Module.FS.writeFile(WIEDERGABE, new Uint8Array(wiedergabe));
        if (geladen[2]) sprache.ablegen(window.Module.FS, geladen[2]);
        dateisystem = true;
        klaengeAblegen();
      }],
      onRuntimeInitialized: function () {
        $('laden').hidden = true;
        window.quorvaneGestartet = performance.now() - t0;
      },
      onExit: function (status) {
        window.quorvaneEnde = status;
        $('wiedergabe').hidden = true;
        if (document.fullscreenElement) document.exitFullscreen();
        $('ende').hidden = false;
        $('neustart').focus();
      },
      onAbort: function (was) {
        window.quorvaneEnde = -1;
        fehler(String(was));
      },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); }
    };
    var s = document.createElement('script');
    s.src = URL.createObjectURL(new Blob([js], { type: 'text/javascript' }));
    s.onerror = function () { fehler('quorvane.js'); };
    document.body.appendChild(s);
  }).catch(function (e) { fehler(String(e && e.message || e)); });

  // After the first visit the page plays offline: web/dienst.js keeps its
  // files. It is registered once everything has come in, so that it finds
  // the files in the browser's cache instead of loading them a second time.
  function dienstAnmelden() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('dienst.js?sprache=' + sprache.name).catch(function (e) { console.warn('quorvane: kein Service Worker', e); });
  }
  // The browser is asked to keep the highscore table when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (ja) { window.quorvaneDauerhaft = ja; }, function () {});
  }
})();
