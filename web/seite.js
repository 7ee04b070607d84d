// Loads the game into the page: the program and its sounds come compressed
// (gzip) and are unpacked here while a bar shows the progress; then the
// program starts on the canvas. When it ends, the page says so and offers a
// new start.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var buehne = $('buehne');
  var DATEIEN = [['quorvane.wasm.gz', 'wasm'], ['quorvane.data.gz', 'data']];

  // One file, its bytes counted into the bar as they arrive, then unpacked.
  function lade(name, stand) {
    return fetch(name).then(function (antwort) {
      if (!antwort.ok) throw new Error(name + ': ' + antwort.status);
      stand.gesamt[name] = Number(antwort.headers.get('Content-Length')) || 0;
      var leser = antwort.body.getReader();
      var teile = [];
      var weiter = function () {
        return leser.read().then(function (r) {
          if (r.done) return;
          teile.push(r.value);
          stand.geladen[name] = (stand.geladen[name] || 0) + r.value.length;
          stand.zeige();
          return weiter();
        });
      };
      return weiter().then(function () {
        var entpackt = new Blob(teile).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Response(entpackt).arrayBuffer();
      });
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

  var t0 = performance.now();
  Promise.all(DATEIEN.map(function (d) { return lade(d[0], stand); })).then(function (inhalt) {
    var wasm = inhalt[0], data = inhalt[1];
    $('ladetext').textContent = 'Startet …';
    window.Module = {
      canvas: $('canvas'),
      vollbild: vollbild,
      meldung: meldung,
      // The program file, already unpacked.
      instantiateWasm: function (imports, bereit) {
        WebAssembly.instantiate(wasm, imports).then(function (r) { bereit(r.instance, r.module); },
                                                    function (e) { fehler(String(e)); });
        return {};
      },
      // The sounds' package, already unpacked.
      getPreloadedPackage: function () { return data; },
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
    s.src = 'quorvane.js';
    s.onerror = function () { fehler('quorvane.js'); };
    document.body.appendChild(s);
  }).catch(function (e) { fehler(String(e && e.message || e)); });
})();
