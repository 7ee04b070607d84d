// Loads the game into the page: every file at once, each packed (gzip) and
// unpacked here as it arrives, while a bar shows the progress. The wasm is
// compiled while it streams in; the program starts on the canvas as soon as
// it is there. The sounds come after: the game's own synthesiser makes them
// in a worker while the start screen is up (the few files it would not make
// byte for byte come packed), and the game waits for them only when it
// first plays one. When the program ends, the page says so and offers a new
// start.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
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
      $('ladezahl').textContent = (l / 1048576).toFixed(1) + ' von ' + (g / 1048576).toFixed(1) + ' MB';
    }
  };

  function fehler(text) {
    $('laden').hidden = false;
    $('ladetext').textContent = 'Das Spiel konnte nicht geladen werden: ' + text;
  }

  // Full screen for the stage; Alt+Enter in the game and the button both come here.
  function vollbild(an) {
    if (an && !document.fullscreenElement) {
      var p = buehne.requestFullscreen && buehne.requestFullscreen();
      if (p && p.catch) p.catch(function (e) { console.warn('Quorvane: full screen refused', e); });
    } else if (!an && document.fullscreenElement) {
      document.exitFullscreen();
    }
  }
  $('vollbild').addEventListener('click', function () {
    vollbild(!document.fullscreenElement);
    $('vollbild').blur();  // keys go back to the game
  });

  // The stage at the largest whole factor of the picture that fits the
  // page (in device pixels) where that is twice or more; below that it
  // fills the room it has (web/seite.css scales it pixelated).
  function buehneAnpassen() {
    var d = window.devicePixelRatio || 1;
    var platz = document.querySelector('main').getBoundingClientRect();
    var k = Math.floor(Math.min(platz.width * d / 640, platz.height * d / 480));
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
    $('stumm').textContent = stumm ? 'Ton an' : 'Ton aus';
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
    console.warn('Quorvane: no sounds:', e);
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

  programm.then(function (js) {
    $('ladetext').textContent = 'Startet …';
    window.Module = {
      canvas: $('canvas'),
      vollbild: vollbild,
      meldung: meldung,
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
      preRun: [function () { dateisystem = true; klaengeAblegen(); }],
      onRuntimeInitialized: function () {
        $('laden').hidden = true;
        window.quorvaneGestartet = performance.now() - t0;
      },
      onExit: function (status) {
        window.quorvaneEnde = status;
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
    navigator.serviceWorker.register('dienst.js').catch(function (e) { console.warn('Quorvane: no service worker', e); });
  }
  // The browser is asked to keep the highscore table when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (ja) { window.quorvaneDauerhaft = ja; }, function () {});
  }
})();
