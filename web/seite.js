// Loads the game into the page: the program and its sounds come compressed
// (gzip) and are unpacked here while a bar shows the progress; then the
// program starts on the canvas. When it ends, the page says so and offers a
// new start.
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

  var fortschritt = {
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

  var AUFNAHME = '/aufnahme.txt', WIEDERGABE = '/wiedergabe.txt', SCHALTER = 'quorvane.rangliste';
  // A recording the table did not get is kept in the browser under this
  // prefix and this session's name, and sent at the next visit.
  var AUSSTEHEND = 'quorvane.ausstehend.', SITZUNG = AUSSTEHEND + Date.now() + '.' + Math.random().toString(36).slice(2);

  // ?aufnahme=URL: the recording to play back, from this page's own server only.
  function wiedergabeAdresse() {
    var wert = new URLSearchParams(location.search).get('aufnahme');
    if (!wert) return null;
    var u = new URL(wert, location.href);
    if (u.origin !== location.origin) throw new Error('Aufnahmen werden nur von diesem Server abgespielt');
    return u.href;
  }
  function ladeAufnahme(adresse) {
    if (!adresse) return Promise.resolve(null);
    return fetch(adresse, { credentials: 'same-origin', redirect: 'error' }).then(function (antwort) {
      if (!antwort.ok) throw new Error('die Aufnahme: ' + antwort.status);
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
    zeigeStand('Weltrangliste: wird gesendet …');
    return fetch('/api/runden', { method: 'POST', body: form, credentials: 'same-origin' }).then(function (antwort) {
      return antwort.json().catch(function () { return {}; }).then(function (inhalt) {
        rangliste.gesendet.push(antwort.status);
        var endgueltig = [201, 409, 413, 422].indexOf(antwort.status) >= 0;
        aufbewahren(schluessel, endgueltig ? null : text);
        if (antwort.status === 201) {
          var runden = (inhalt.runden || []).map(function (r) { return r.name + ' ' + r.punkte; });
          zeigeStand('Weltrangliste: eingetragen' + (runden.length ? ' (' + runden.join(', ') + ')' : ''));
        } else if (antwort.status === 409) {
          zeigeStand('Weltrangliste: schon eingetragen');
        } else if (antwort.status === 413 || antwort.status === 422) {
          zeigeStand('Weltrangliste: nicht angenommen' + (inhalt.fehler ? ': ' + inhalt.fehler : ''));
        } else {
          zeigeStand('Weltrangliste: nicht erreicht (' + antwort.status + '), die nächste Runde sendet sie mit');
        }
      });
    }).catch(function () {
      rangliste.gesendet.push(0);
      aufbewahren(schluessel, text);
      zeigeStand('Weltrangliste: nicht erreicht, die nächste Runde sendet sie mit');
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
      zeigeStand('Noch keine Aufnahme');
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

  var t0 = performance.now();
  var laden = DATEIEN.map(function (d) { return lade(d[0], fortschritt); });
  laden.push(Promise.resolve().then(wiedergabeAdresse).then(ladeAufnahme));
  Promise.all(laden).then(function (inhalt) {
    var wasm = inhalt[0], data = inhalt[1], wiedergabe = inhalt[2];
    $('ladetext').textContent = 'Startet …';
    window.Module = {
      canvas: $('canvas'),
      vollbild: vollbild,
      meldung: meldung,
      rundeFertig: rundeFertig,
      // A playback of the recording given, or this session recorded.
      arguments: wiedergabe ? ['--wiedergabe', WIEDERGABE] : ['--aufnahme', AUFNAHME, '--rangliste', location.origin],
      preRun: [function () {
        if (wiedergabe) window.Module.FS.writeFile(WIEDERGABE, new Uint8Array(wiedergabe));
      }],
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
