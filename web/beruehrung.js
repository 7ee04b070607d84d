// The page on phones and tablets: buttons for the round's six actions and a
// text field for the highscore name, which brings up the device's keyboard.
// They show once the player touches the screen (or where the pointer is a
// finger from the start) and go again at a key or a pad's button. The game
// tells the page what its input means now (Beruehrung.cpp: the event
// 'quorvane-eingabe' with 'menue', 'runde' or 'name'); the buttons show in a
// round, the field on the name entry. What the fingers hold (Module.beruehrt,
// one bit a button) and what the field typed (Module.getippt, Windows-1252
// codes) the game takes at its next event point as the actions' keys and as
// typed characters. Taps on the picture stay clicks of the game's own.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var koerper = document.body;
  var tasten = $('tasten'), feld = $('name');

  function beruehrung(an) {
    if (koerper.classList.contains('beruehrung') === an) return;
    koerper.classList.toggle('beruehrung', an);
    if (!an) loslassen();
    else padBeobachten();
    window.dispatchEvent(new Event('resize'));  // the stage takes its new room
  }
  window.addEventListener('touchstart', function () { beruehrung(true); }, { capture: true, passive: true });
  // A key (not one typed into the field) or a pad: the controls go.
  window.addEventListener('keydown', function (e) { if (e.target !== feld) beruehrung(false); }, true);
  function padBeobachten() {
    if (!navigator.getGamepads) return;
    (function schau() {
      if (!koerper.classList.contains('beruehrung')) return;
      var pads = navigator.getGamepads() || [];
      for (var i = 0; i < pads.length; ++i) {
        var p = pads[i];
        if (!p) continue;
        var benutzt = p.buttons.some(function (b) { return b.pressed; }) ||
          p.axes.some(function (a) { return Math.abs(a) > 0.5; });
        if (benutzt) { beruehrung(false); return; }
      }
      requestAnimationFrame(schau);
    })();
  }

  // What the game's input means now: the buttons in a round, the field on the name entry.
  var art = 'menue';
  window.addEventListener('quorvane-eingabe', function (e) {
    var vorher = art;
    art = e.detail;
    koerper.dataset.eingabe = art;
    if (art === 'name' && vorher !== 'name') nameOeffnen();
    if (art !== 'name' && vorher === 'name') nameSchliessen();
    if (art !== 'runde') loslassen();
  });

  // The buttons: each finger by its identifier on the button under it, so
  // a finger that slides onto another button lets go of the first.
  var finger = {};
  function knopfBei(t) {
    var el = document.elementFromPoint(t.clientX, t.clientY);
    var k = el && el.closest ? el.closest('#tasten [data-taste]') : null;
    return k ? Number(k.dataset.taste) : 0;
  }
  function melden() {
    var maske = 0;
    for (var id in finger) maske |= finger[id];
    if (window.Module) window.Module.beruehrt = maske;
    tasten.querySelectorAll('[data-taste]').forEach(function (k) {
      k.classList.toggle('gedrueckt', (maske & Number(k.dataset.taste)) !== 0);
    });
  }
  function loslassen() {
    finger = {};
    melden();
  }
  function fingerFolgen(e) {
    e.preventDefault();  // no scrolling, zoom or the mouse events a tap would bring
    var ende = e.type === 'touchend' || e.type === 'touchcancel';
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      if (ende) delete finger[t.identifier];
      else finger[t.identifier] = knopfBei(t);
    }
    melden();
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (typ) {
    tasten.addEventListener(typ, fingerFolgen, { passive: false });
  });
  tasten.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The name: the field holds what the game's name entry holds (the
  // characters its font draws, at most eight); each change, by key or by
  // the keyboard's word suggestions alike, goes to the game as Backspaces
  // back to where the two differ and the new characters from there.
  var ERLAUBT = /[ ,\-./0-9:;@_A-Za-zÄÖÜäöü]/;
  var gezeigt = '';
  function tippe(code) {
    if (!window.Module) return;
    (window.Module.getippt = window.Module.getippt || []).push(code);
  }
  function nameOeffnen() {
    feld.value = gezeigt = '';
    if (koerper.classList.contains('beruehrung')) feld.focus();
  }
  function nameSchliessen() {
    feld.blur();
    feld.value = gezeigt = '';
  }
  feld.addEventListener('input', function () {
    var neu = Array.from(feld.value).filter(function (z) { return ERLAUBT.test(z); }).join('').slice(0, 8);
    var p = 0;
    while (p < gezeigt.length && p < neu.length && gezeigt[p] === neu[p]) ++p;
    for (var i = p; i < gezeigt.length; ++i) tippe(8);
    for (var j = p; j < neu.length; ++j) tippe(neu.charCodeAt(j));
    gezeigt = neu;
    if (feld.value !== neu) feld.value = neu;
  });
  // Enter stores the name; Backspace in the empty field still deletes in
  // the game (what was typed before the field took over). The field's keys
  // go no further: the game gets them from the field alone.
  function eintragen() { tippe(13); }
  ['keydown', 'keypress', 'keyup'].forEach(function (typ) {
    feld.addEventListener(typ, function (e) {
      if (e.key === 'Escape') return;
      e.stopPropagation();
      if (typ !== 'keydown') return;
      if (e.key === 'Enter') {
        e.preventDefault();
        eintragen();
      } else if (e.key === 'Backspace' && feld.value === '') {
        tippe(8);
      }
    });
  });
  $('nameok').addEventListener('click', function () {
    eintragen();
  });

  // The header folded away on a short page: its button opens and closes it.
  $('kopfknopf').addEventListener('click', function () {
    var offen = koerper.classList.toggle('kopf-offen');
    this.setAttribute('aria-expanded', String(offen));
    this.blur();  // keys go back to the game
  });

  // Where the pointer is a finger, the page is laid out for it from the start.
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) beruehrung(true);
})();
