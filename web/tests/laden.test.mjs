// Loading the page in headless chromium: what it transfers on a first visit
// (at most 3 MB) and when the first picture comes at 1.6 Mbit/s with 150 ms
// round trips (printed, not asserted); the sounds made in the page are the
// desktop build's files byte for byte; the page is an installable web app
// that plays offline after its first visit, served by a server that has
// been stopped since.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { warte, mitBrowser, chromium, oeffne, abweichungVomStart, server, ersterBesuch } from './werkzeug.mjs';

mitBrowser();
const WURZEL = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const KLAENGE = path.join(path.resolve(WURZEL, process.env.QUORVANE_WERKZEUG || 'build-web-bau/werkzeug'), 'sound');

test('a first visit transfers at most 3 MB, and the start screen comes before the sounds', { timeout: 180000 }, async () => {
  const besuch = await ersterBesuch();
  assert.ok(besuch.summe <= 3e6, `${besuch.summe} bytes transferred`);
  assert.ok(besuch.erstes < besuch.klaenge, 'the start screen is up before the sounds are there');
  assert.deepEqual(besuch.teile.filter(([u]) => u.startsWith('/bilder/')), [], 'a German visit loads no pictures apart');
  await besuch.ende();
});

test('the sounds made in the page are the desktop build\'s files, byte for byte', { timeout: 120000 }, async () => {
  const seite = await oeffne();
  await seite.waitForFunction(() => Module.klaengeBereit, { timeout: 60000 });
  const seiteHash = await seite.evaluate(async () => {
    const aus = {};
    for (const n of Module.FS.readdir('/sound')) {
      if (n === '.' || n === '..') continue;
      const d = await crypto.subtle.digest('SHA-256', Module.FS.readFile('/sound/' + n));
      aus[n] = Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return aus;
  });
  const desktop = {};
  for (const n of fs.readdirSync(KLAENGE).filter((n) => n.endsWith('.wav'))) {
    desktop[n] = crypto.createHash('sha256').update(fs.readFileSync(path.join(KLAENGE, n))).digest('hex');
  }
  assert.ok(Object.keys(desktop).length >= 10);
  assert.deepEqual(seiteHash, desktop);
  await seite.close();
});

test('the program with SIMD where the browser has it, the plain one where not: the same start screen', { timeout: 120000 }, async () => {
  const ohne = () => { WebAssembly.validate = () => false; };
  for (const [art, vorher] of [['simd', undefined], ['einfach', ohne]]) {
    const seite = await oeffne({ breite: 700, hoehe: 570, vorher });
    await warte(1500);
    assert.equal(await seite.evaluate(() => window.quorvaneArt), art);
    assert.equal(await abweichungVomStart(seite, 'start-' + art), 0, `${art}: the start screen differs from the desktop's`);
    await seite.close();
  }
});

test('installable, and playable offline after the first visit', { timeout: 180000 }, async () => {
  const { url, stopp } = await server();
  const kontext = await chromium.browser.createBrowserContext();
  let seite = await oeffne({ in: kontext, url });
  const manifest = await seite.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).status));
    return { name: m.name, start: m.start_url, anzeige: m.display, groessen: m.icons.map((i) => i.sizes), icons };
  });
  assert.equal(manifest.name, 'Quorvane');
  assert.ok(manifest.groessen.includes('256x256'));
  assert.ok(manifest.icons.every((st) => st === 200));
  // The service worker has every file once it is active.
  await seite.evaluate(() => navigator.serviceWorker.ready);
  const version = await seite.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('quorvane-')));
  assert.equal(version.length, 1);
  console.log(`persistent storage granted: ${await seite.evaluate(() => window.quorvaneDauerhaft)}`);
  await seite.close();
  // The server stops; the page comes back, plays, and has its sounds.
  await stopp();
  seite = await oeffne({ in: kontext, url });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined && Module.klaengeBereit, { timeout: 60000 });
  assert.equal(await seite.evaluate(() => !!navigator.serviceWorker.controller), true);
  assert.ok((await seite.evaluate(() => Module.FS.readdir('/sound'))).includes('back_l.wav'));
  assert.deepEqual(seite.fehler, []);
  await seite.close();
  await kontext.close();
});
