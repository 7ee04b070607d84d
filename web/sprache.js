// The page's language, German or English: the player's choice in this
// browser (the DE | EN switch in the header, kept in localStorage; where
// the browser keeps nothing, the page's address says it: ?sprache=en), else
// the browser's first language (German for a German one, English for any
// other). It puts the page's own texts in that language (web/index.html
// holds the German ones) and tells web/seite.js what to give the game: its
// language (--sprache) and, in English, the English pictures, which come
// apart from the program (bilder/en.pak.gz, see web/packe.mjs) and go into
// its /bilder/en. The game chooses its language when it starts, so the
// switch reloads the page.
'use strict';
(function () {
  var MERKER = 'quorvane.sprache';
  function gewaehlt() {
    try {
      var s = localStorage.getItem(MERKER);
      return s === 'de' || s === 'en' ? s : null;
    } catch (e) { return null; }
  }
  function desBrowsers() {
    var erste = (navigator.languages && navigator.languages[0]) || navigator.language || 'de';
    return /^de(-|$)/i.test(erste) ? 'de' : 'en';
  }
  function ausAdresse() {
    var s = new URLSearchParams(location.search).get('sprache');
    return s === 'de' || s === 'en' ? s : null;
  }
  var sprache = ausAdresse() || gewaehlt() || desBrowsers();
  function T(de, en) { return sprache === 'en' ? en : de; }

  // The English of the page's own texts: for each element its words (of an
  // element with a control inside, the words after it), title and label.
  var ENGLISCH = {
    '#weltrangliste': { text: 'World table' },
    '#eintragen': { text: ' Enter rounds in the world table' },
    '#langsamer': { title: 'Left arrow / −', 'aria-label': 'Slower' },
    '#abspielpause': { text: 'Pause', title: 'Space' },
    '#schneller': { title: 'Right arrow / +', 'aria-label': 'Faster' },
    '#abspielende': { text: 'Stop' },
    '#speichern': { text: 'Save recording', title: 'the recording of this session as a file' },
    '#stumm': { text: 'Mute' },
    '#lautstaerke': { title: 'Volume (Page Up / Page Down)', 'aria-label': 'Volume' },
    '#vollbild': { text: 'Full screen' },
    '#sprachwahl': { title: 'Language of the page and the game (switching reloads the page, the game starts anew)',
      'aria-label': 'Language' },
    '#kopfknopf': { 'aria-label': 'Page menu' },
    '#tasten': { 'aria-label': 'Controls' },
    '#tasten [data-taste="1"]': { 'aria-label': 'Left' },
    '#tasten [data-taste="2"]': { 'aria-label': 'Right' },
    '#tasten [data-taste="4"]': { 'aria-label': 'Up' },
    '#tasten [data-taste="8"]': { 'aria-label': 'Down' },
    '#tasten [data-taste="16"]': { 'aria-label': 'Take or drop' },
    '#tasten [data-taste="32"]': { 'aria-label': 'Pause' },
    '#name': { 'aria-label': 'Name for the highscore' },
    '#nameok': { 'aria-label': 'Enter name' },
    '#ladetext': { text: 'Loading …' },
    '#endetext': { text: 'The game has ended.' },
    '#neustart': { text: 'Play again' },
    'footer': { text: 'Mouse and keyboard as on the desktop · Alt+Enter: full screen · The highscore stays saved in this browser.' }
  };
  function uebersetze() {
    document.documentElement.lang = sprache;
    if (sprache !== 'en') return;
    for (var wo in ENGLISCH) {
      var el = document.querySelector(wo);
      if (!el) continue;
      for (var was in ENGLISCH[wo]) {
        var wert = ENGLISCH[wo][was];
        if (was !== 'text') el.setAttribute(was, wert);
        else if (el.lastChild && el.lastChild.nodeType === Node.TEXT_NODE && el.children.length) el.lastChild.nodeValue = wert;
        else el.textContent = wert;
      }
    }
  }

  // The switch: the language chosen is kept, and the page starts again in it
  // (at an address that says it where one did or the browser keeps nothing).
  function schalter() {
    var knoepfe = document.querySelectorAll('#sprachwahl button');
    Array.prototype.forEach.call(knoepfe, function (k) {
      k.setAttribute('aria-pressed', String(k.dataset.sprache === sprache));
      k.addEventListener('click', function () {
        k.blur();  // keys go back to the game
        if (k.dataset.sprache === sprache) return;
        var gemerkt = true;
        try { localStorage.setItem(MERKER, k.dataset.sprache); } catch (e) { gemerkt = false; }
        if (gemerkt && !ausAdresse()) {
          location.reload();
          return;
        }
        var adresse = new URL(location.href);
        adresse.searchParams.set('sprache', k.dataset.sprache);
        location.assign(adresse.href);
      });
    });
  }

  // The packed pictures (the bytes of bilder/NAME.pak.gz, unpacked) into the
  // program's file system: for each the name's length (u32 LE), the name,
  // the bytes' length and the bytes.
  function ablegen(FS, puffer) {
    var d = new DataView(puffer), i = 0, ordner = '/bilder/' + sprache;
    ['/bilder', ordner].forEach(function (o) { try { FS.mkdir(o); } catch (e) { /* there already */ } });
    while (i + 4 <= d.byteLength) {
      var n = d.getUint32(i, true);
      var name = new TextDecoder().decode(new Uint8Array(puffer, i + 4, n));
      var laenge = d.getUint32(i + 4 + n, true);
      if (!/^[a-z0-9_.-]+$/.test(name) || i + 8 + n + laenge > d.byteLength) throw new Error('bilder/' + sprache + '.pak: damaged');
      FS.writeFile(ordner + '/' + name, new Uint8Array(puffer, i + 8 + n, laenge));
      i += 8 + n + laenge;
    }
  }

  uebersetze();
  schalter();
  window.quorvaneSprache = {
    name: sprache,
    T: T,
    bilder: sprache === 'de' ? null : 'bilder/' + sprache + '.pak.gz',
    ablegen: ablegen
  };
})();
