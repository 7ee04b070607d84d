// Input, focus and the page's first look in headless chromium: the start
// screen before the mouse has come in, the browser's own shortcuts left to
// the browser, a pad that moves the menu pointer, and the sound silent while
// the game has no focus.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { URL, warte, chromium, mitBrowser, oeffne, punkt, klicke, bild, abweichungVomStart, umgebung } from './werkzeug.mjs';

mitBrowser();

test('before the mouse comes in, the start screen is the desktop\'s with the pointer in the middle; the favicon is there', { timeout: 120000 }, async () => {
  const antworten = [];
  const seite = await oeffne({ breite: 700, hoehe: 570 });
  seite.on('response', (r) => antworten.push([r.status(), r.url()]));
  await warte(1500);
  assert.equal(await abweichungVomStart(seite, 'start-ohne-maus'), 0, 'the start screen differs from the desktop\'s');
  const icon = await seite.evaluate(async (url) => {
    const r = await fetch(new URL('favicon.ico', url));
    const b = new Uint8Array(await r.arrayBuffer());
    return [r.status, b[0], b[1], b[2], b[4]];
  }, URL);
  assert.deepEqual(icon, [200, 0, 0, 1, 3], 'favicon.ico: an icon file of three pictures');
  assert.equal(await seite.$eval('link[rel=icon]', (l) => l.getAttribute('href')), 'favicon.ico');
  assert.deepEqual(antworten.filter(([s]) => s >= 400), []);
  await seite.close();
});

test('the browser keeps its shortcuts; the game keeps its keys', { timeout: 120000 }, async () => {
  const seite = await oeffne();
  await warte(500);
  // dispatchEvent is false where a handler took the key (preventDefault).
  const genommen = await seite.evaluate(() => {
    const taste = (code, key, keyCode, mit = {}) => {
      const e = new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true, ...mit });
      Object.defineProperty(e, 'keyCode', { get: () => keyCode });
      const frei = document.getElementById('canvas').dispatchEvent(e);
      const hoch = new KeyboardEvent('keyup', { code, key, bubbles: true, cancelable: true, ...mit });
      Object.defineProperty(hoch, 'keyCode', { get: () => keyCode });
      document.getElementById('canvas').dispatchEvent(hoch);
      return !frei;
    };
    return {
      F5: taste('F5', 'F5', 116), 'Ctrl+R': taste('KeyR', 'r', 82, { ctrlKey: true }),
      'Ctrl+Plus': taste('Equal', '+', 187, { ctrlKey: true }), 'Ctrl+Minus': taste('Minus', '-', 189, { ctrlKey: true }),
      'Ctrl+0': taste('Digit0', '0', 48, { ctrlKey: true }), F12: taste('F12', 'F12', 123),
      Right: taste('ArrowRight', 'ArrowRight', 39), F11: taste('F11', 'F11', 122),
      F10: taste('F10', 'F10', 121), Tab: taste('Tab', 'Tab', 9), Backspace: taste('Backspace', 'Backspace', 8),
    };
  });
  assert.deepEqual(genommen, { F5: false, 'Ctrl+R': false, 'Ctrl+Plus': false, 'Ctrl+Minus': false, 'Ctrl+0': false,
    F12: false, Right: true, F11: true, F10: true, Tab: true, Backspace: true });
  await seite.close();
});

// A standard pad as the browser's Gamepad API shows it: window.padKnopf
// presses and lets go of its buttons (12-15 the d-pad, 0 A).
function pad() {
  const p = { id: 'Testpad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  navigator.getGamepads = () => [p, null, null, null];
  window.padKnopf = (i, an) => {
    p.buttons[i] = { pressed: an, touched: an, value: an ? 1 : 0 };
    p.timestamp += 1;
  };
}

// The picture around a point where the pointer's hand is drawn (the help
// text there stands still; the menu's lamps elsewhere do not).
async function umDenZeiger(seite, x, y) {
  const [px, py] = await punkt(seite, x, y);
  return seite.screenshot({ clip: { x: px - 24, y: py - 16, width: 48, height: 32 } });
}

test('a pad moves the menu pointer and clicks where it is', { timeout: 120000 }, async () => {
  const seite = await oeffne({ breite: 700, hoehe: 570, vorher: pad });
  await warte(1000);
  // The start screen: A opens the help page wherever the pointer is.
  await seite.evaluate(() => window.padKnopf(0, true));
  await warte(150);
  await seite.evaluate(() => window.padKnopf(0, false));
  await warte(800);
  const mitte = await umDenZeiger(seite, 320, 240);
  await warte(500);
  assert.deepEqual(await umDenZeiger(seite, 320, 240), mitte, 'the help text stands still');
  // From the middle (320, 240) to START at (110, 205): 0.5 px a millisecond
  // at full travel, so left for about 420 ms and up for 70 ms.
  await seite.evaluate(() => window.padKnopf(14, true));
  await warte(420);
  await seite.evaluate(() => { window.padKnopf(14, false); window.padKnopf(12, true); });
  await warte(70);
  await seite.evaluate(() => window.padKnopf(12, false));
  await warte(300);
  assert.notDeepEqual(await umDenZeiger(seite, 320, 240), mitte, 'the pad moved the pointer away');
  await bild(seite, 'pad-bewegt');
  await seite.evaluate(() => window.padKnopf(0, true));
  await warte(150);
  await seite.evaluate(() => window.padKnopf(0, false));
  await warte(1500);
  // START began a round: the d-pad now drives the truck and the scene scrolls.
  const runde = await bild(seite, 'pad-runde');
  await seite.evaluate(() => window.padKnopf(15, true));
  await warte(1000);
  await seite.evaluate(() => window.padKnopf(15, false));
  assert.notDeepEqual(await bild(seite, 'pad-gefahren'), runde, 'a round runs after START by the pad');
  await seite.close();
});

test('the sound stops while the game has no focus and comes back with it', { timeout: 120000 }, async () => {
  const seite = await oeffne();
  await warte(500);
  await klicke(seite, 320, 300);  // the first click lets the sound start
  await warte(500);
  const zustand = () => seite.evaluate(() => Module.SDL2.audioContext.state);
  assert.equal(await zustand(), 'running');
  const nach = async (tun, soll, wert) => {
    await seite.evaluate(tun, wert);
    await seite.waitForFunction((soll) => Module.SDL2.audioContext.state === soll, { timeout: 5000 }, soll);
  };
  await nach(() => window.dispatchEvent(new FocusEvent('blur')), 'suspended');
  await nach(() => window.dispatchEvent(new FocusEvent('focus')), 'running');
  const sichtbar = (wie) => {
    Object.defineProperty(document, 'visibilityState', { value: wie, configurable: true });
    Object.defineProperty(document, 'hidden', { value: wie === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  };
  await nach(sichtbar, 'suspended', 'hidden');
  await nach(sichtbar, 'running', 'visible');
  await seite.close();
});

test('sharp: a whole factor where one fits, pixelated scaling where the page fits the picture', { timeout: 120000 }, async () => {
  for (const [breite, hoehe, canvas, stufe] of [[1280, 1024, 640, null], [1400, 1100, 1280, 1280]]) {
    const seite = await oeffne({ breite, hoehe });
    await warte(500);
    const [c, css, kunst] = await seite.$eval('#canvas', (e) => [e.width, e.getBoundingClientRect().width, getComputedStyle(e).imageRendering]);
    assert.equal(c, canvas, `${breite} x ${hoehe}: the canvas`);
    assert.equal(kunst, 'pixelated');
    if (stufe) assert.equal(css, stufe, `${breite} x ${hoehe}: the picture at a whole factor`);
    else assert.ok(css > 640 && css < 1280, `${breite} x ${hoehe}: the picture fills the page (${css})`);
    await seite.close();
  }
});

// Counts what goes up to the canvas: WebGL textures and 2D image data; the
// rows of each part of a texture sent on its own.
function uploadsZaehlen() {
  window.quorvaneUploads = 0;
  window.quorvaneZeilen = [];
  const zaehle = (k, f) => {
    const alt = k.prototype[f];
    k.prototype[f] = function (...a) {
      window.quorvaneUploads += 1;
      if (f === 'texSubImage2D' && a.length === 9) window.quorvaneZeilen.push(a[5]);
      return alt.apply(this, a);
    };
  };
  for (const k of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    zaehle(k, 'texImage2D');
    zaehle(k, 'texSubImage2D');
  }
  zaehle(CanvasRenderingContext2D, 'putImageData');
}

test('where WebGL draws in software the picture goes into a 2D canvas', { timeout: 120000 }, async () => {
  // Headless chromium without a GPU: SwiftShader.
  const seite = await oeffne({ vorher: uploadsZaehlen });
  await warte(500);
  const [renderer, art] = await seite.evaluate(() => [Module.webglRenderer, Module.SDL2 && Module.SDL2.ctx && Module.SDL2.ctx.constructor.name]);
  console.log(`WebGL renderer: ${renderer}; the picture through ${art}`);
  assert.match(renderer, /SwiftShader/i);
  assert.equal(art, 'CanvasRenderingContext2D');
  assert.ok(await seite.evaluate(() => window.quorvaneUploads) > 0);
  await seite.close();
});

// SDL's renderer (WebGL) and the page's own WebGL present of the 16-bit
// frame all the same: QUORVANE_DARSTELLUNG in the program's environment.
// The page's own sends only the rows that changed.
const wege = [['CanvasRenderingContext2D', uploadsZaehlen, false],
  ['WebGL', [uploadsZaehlen, umgebung({ QUORVANE_DARSTELLUNG: 'beschleunigt' })], false],
  ['Glbild WebGL', [uploadsZaehlen, umgebung({ QUORVANE_DARSTELLUNG: 'webgl' })], true]];
for (const [weg, vorher, zeilenweise] of wege) test(`an unchanged frame is not uploaded again (${weg})`, { timeout: 120000 }, async () => {
  const seite = await oeffne({ vorher });
  await warte(1000);
  assert.match(await seite.evaluate(() => Module.glbild ? 'Glbild ' + Module.glbild.gl.constructor.name
    : (Module.SDL2 && Module.SDL2.ctx || Module.ctx).constructor.name), new RegExp('^' + weg));
  const zaehle = async (ms) => {
    const vorher = await seite.evaluate(() => window.quorvaneUploads);
    await warte(ms);
    return (await seite.evaluate(() => window.quorvaneUploads)) - vorher;
  };
  const still = await zaehle(1000);
  console.log(`${weg}: uploads in a second of the still start screen: ${still}`);
  assert.ok(still <= 2, `${still} uploads of an unchanged picture`);
  // The pointer moves: new frames go up.
  await seite.mouse.move(300, 300);
  const [bewegt, gesendet] = await seite.evaluate(() => [window.quorvaneUploads, window.quorvaneZeilen.length]);
  await seite.mouse.move(400, 320, { steps: 10 });
  await warte(300);
  assert.ok((await seite.evaluate(() => window.quorvaneUploads)) > bewegt, 'a changed frame is shown');
  if (zeilenweise) {
    const zeilen = await seite.evaluate((ab) => window.quorvaneZeilen.slice(ab), gesendet);
    console.log(`${weg}: rows sent as the pointer moves: ${zeilen.join(' ')}`);
    assert.ok(zeilen.length > 0 && zeilen.every((n) => n < 480), 'only the rows the pointer changed go up');
  }
  await seite.close();
});

test('mute and volume on the page, the game\'s keys in step with them, remembered', { timeout: 120000 }, async () => {
  // A browser context of its own: the keys of the tests before (F10) may have muted the game in this one.
  const kontext = await chromium.browser.createBrowserContext();
  let seite = await oeffne({ in: kontext });
  await warte(500);
  const stand = () => seite.evaluate(() => [document.getElementById('stumm').getAttribute('aria-pressed'),
    document.getElementById('lautstaerke').value, localStorage.getItem('quorvane-ton')]);
  assert.deepEqual(await stand(), ['false', '100', '{"stumm":false,"lautstaerke":100}']);
  await seite.click('#stumm');
  await seite.$eval('#lautstaerke', (e) => { e.value = '40'; e.dispatchEvent(new Event('input')); });
  await warte(300);
  assert.deepEqual(await stand(), ['true', '40', '{"stumm":true,"lautstaerke":40}']);
  // F10 and Page Up in the game change what the page shows.
  await seite.keyboard.press('F10');
  await seite.keyboard.press('PageUp');
  await warte(300);
  assert.deepEqual(await stand(), ['false', '50', '{"stumm":false,"lautstaerke":50}']);
  await seite.click('#stumm');
  await warte(300);
  await seite.close();
  seite = await oeffne({ in: kontext });
  await warte(500);
  assert.deepEqual(await stand(), ['true', '50', '{"stumm":true,"lautstaerke":50}']);
  await seite.close();
  await kontext.close();
});
