// The page's language in headless chromium: the browser's first language
// chooses it (German for a German one, English for any other), the page's
// own texts and the game both; the English start screen is the desktop
// build's English one, pixel for pixel; the DE | EN switch flips it and the
// choice stays in this browser across a reload (in the address where the
// browser keeps nothing); an English first visit transfers at most 3 MB as
// well, and plays offline in English afterwards.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { warte, mitBrowser, chromium, oeffne, punkt, klicke, bild, abweichungVomStart, ersterBesuch } from './werkzeug.mjs';

mitBrowser();

// What the page shows of its language: its own texts and the game's.
async function sprachstand(seite) {
  return seite.evaluate(() => ({
    lang: document.documentElement.lang,
    vollbild: document.getElementById('vollbild').textContent,
    stumm: document.getElementById('stumm').textContent,
    ende: document.getElementById('endetext').textContent,
    fusszeile: document.querySelector('footer').textContent,
    gewaehlt: document.querySelector('#sprachwahl [aria-pressed="true"]').dataset.sprache,
    spiel: Module.arguments[Module.arguments.indexOf('--sprache') + 1],
  }));
}
// The start screen with the pointer in the middle, against the desktop's.
async function startbild(seite, name, sprache) {
  const [px, py] = await punkt(seite, 320, 240);
  await seite.mouse.move(px, py);
  await warte(1500);
  return abweichungVomStart(seite, name, sprache);
}

const DEUTSCH = { lang: 'de', vollbild: 'Vollbild', stumm: 'Ton aus', ende: 'Das Spiel ist beendet.', gewaehlt: 'de', spiel: 'de' };
const ENGLISCH = { lang: 'en', vollbild: 'Full screen', stumm: 'Mute', ende: 'The game has ended.', gewaehlt: 'en', spiel: 'en' };

test('the browser\'s first language chooses the page\'s and the game\'s: German for German, English for any other', { timeout: 240000 }, async () => {
  for (const [sprachen, soll] of [['en-US,en', ENGLISCH], ['de-DE,de', DEUTSCH], ['de-AT', DEUTSCH],
    ['fr-FR,fr,de', ENGLISCH]]) {
    const kontext = await chromium.browser.createBrowserContext();
    const seite = await oeffne({ in: kontext, sprache: sprachen, breite: 700, hoehe: 570 });
    const stand = await sprachstand(seite);
    assert.match(stand.fusszeile, soll.lang === 'en' ? /^Mouse and keyboard/ : /^Maus und Tastatur/, sprachen);
    delete stand.fusszeile;
    assert.deepEqual(stand, soll, sprachen);
    assert.equal(await startbild(seite, `start-${sprachen}`, soll.lang), 0, `${sprachen}: the start screen differs from the desktop's`);
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  }
});

test('the switch flips the language, and the choice stays in this browser across a reload', { timeout: 240000 }, async () => {
  const kontext = await chromium.browser.createBrowserContext();
  const seite = await oeffne({ in: kontext, sprache: 'en-US,en', breite: 700, hoehe: 570 });
  assert.equal((await sprachstand(seite)).lang, 'en');
  const titel = await seite.$eval('#sprachwahl', (e) => e.title);
  assert.match(titel, /reloads the page/);
  for (const [knopf, soll] of [['de', DEUTSCH], ['en', ENGLISCH]]) {
    await Promise.all([seite.waitForNavigation({ waitUntil: 'load' }), seite.click(`#sprachwahl [data-sprache="${knopf}"]`)]);
    await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
    assert.equal((await sprachstand(seite)).lang, soll.lang, `after ${knopf}`);
    // Kept: a reload of the English browser's page stays in the language chosen.
    await seite.reload({ waitUntil: 'load' });
    await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
    const stand = await sprachstand(seite);
    delete stand.fusszeile;
    assert.deepEqual(stand, soll, `${knopf}, reloaded`);
    assert.equal(await startbild(seite, `start-gewaehlt-${knopf}`, soll.lang), 0, `${knopf}: the start screen differs from the desktop's`);
  }
  // The button of the language shown changes nothing.
  await seite.evaluate(() => { window.quorvaneNochDa = true; });
  await seite.click('#sprachwahl [data-sprache="en"]');
  await warte(500);
  assert.equal(await seite.evaluate(() => window.quorvaneNochDa), true, 'the page was not reloaded');
  await kontext.close();
});

test('where the browser keeps nothing, the switch works all the same: the page\'s address says the language', { timeout: 120000 }, async () => {
  const ohneSpeicher = () => {
    Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('no storage', 'SecurityError'); } });
  };
  const kontext = await chromium.browser.createBrowserContext();
  const seite = await oeffne({ in: kontext, sprache: 'de-DE', vorher: ohneSpeicher, breite: 700, hoehe: 570 });
  assert.equal((await sprachstand(seite)).lang, 'de');
  await Promise.all([seite.waitForNavigation({ waitUntil: 'load' }), seite.click('#sprachwahl [data-sprache="en"]')]);
  await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
  assert.equal(new globalThis.URL(seite.url()).searchParams.get('sprache'), 'en');
  const stand = await sprachstand(seite);
  delete stand.fusszeile;
  assert.deepEqual(stand, ENGLISCH);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test('an English first visit transfers at most 3 MB, and plays offline in English afterwards', { timeout: 240000 }, async () => {
  const besuch = await ersterBesuch({ sprache: 'en-US,en' });
  assert.ok(besuch.summe <= 3e6, `${besuch.summe} bytes transferred`);
  assert.ok(besuch.teile.some(([u]) => u === '/bilder/en.pak.gz'), 'the English pictures came');
  await besuch.stopp();
  const seite = await oeffne({ in: besuch.kontext, url: besuch.url, sprache: 'en-US,en', breite: 700, hoehe: 570 });
  assert.equal(await seite.evaluate(() => !!navigator.serviceWorker.controller), true);
  assert.equal(await startbild(seite, 'start-en-offline', 'en'), 0, 'offline: the start screen differs from the desktop\'s English one');
  // The help page in English, for a look.
  await klicke(seite, 320, 300);
  await warte(800);
  await bild(seite, 'hilfe-en');
  assert.deepEqual(seite.fehler, []);
  await besuch.ende();
});
