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
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { warte, mitBrowser, chromium, oeffne, abweichungVomStart } from './werkzeug.mjs';

mitBrowser();
const WURZEL = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SEITE = path.join(WURZEL, 'build-web');
const KLAENGE = path.join(path.resolve(WURZEL, process.env.QUORVANE_WERKZEUG || 'build-web-bau/werkzeug'), 'sound');

test('a first visit transfers at most 3 MB, and the start screen comes before the sounds', { timeout: 180000 }, async () => {
  // Every byte the server sends counts, the service worker's own loads too.
  const { s, url, gesendet } = await server();
  const kontext = await chromium.browser.createBrowserContext();
  const seite = await kontext.newPage();
  const cdp = await seite.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  await seite.setViewport({ width: 900, height: 700 });
  await seite.goto(url, { waitUntil: 'load' });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 120000 });
  await seite.waitForFunction(() => window.quorvaneKlaenge !== undefined, { timeout: 120000 });
  const [erstes, klaenge] = await seite.evaluate(() => [window.quorvaneErstesBild, window.quorvaneKlaenge]);
  await seite.evaluate(() => navigator.serviceWorker.ready);
  await warte(1000);
  const teile = Object.entries(gesendet).sort((a, b) => b[1] - a[1]);
  const summe = teile.reduce((n, [, k]) => n + k, 0);
  console.log(`at 1.6 Mbit/s, 150 ms: first picture after ${(erstes / 1000).toFixed(1)} s, sounds ready after ${(klaenge / 1000).toFixed(1)} s`);
  console.log(`transferred ${(summe / 1e6).toFixed(2)} MB (with headers) in ${teile.length} files: ` +
    teile.map(([u, n]) => `${u} ${(n / 1e3).toFixed(0)} kB`).join(', '));
  assert.ok(summe <= 3e6, `${summe} bytes transferred`);
  assert.ok(erstes < klaenge, 'the start screen is up before the sounds are there');
  await kontext.close();
  await new Promise((fertig) => { s.close(fertig); s.closeAllConnections(); });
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

// The page's files from a server of the test's own (on a port of
// 20000-20999), as a static server sends them: with their time, and a
// "not modified" to a request that has it. `gesendet` counts the bytes sent
// for each path, headers included.
async function server() {
  const typen = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon' };
  const gesendet = {};
  const s = http.createServer((frage, antwort) => {
    let n = decodeURIComponent(new globalThis.URL(frage.url, 'http://x').pathname);
    antwort.on('finish', () => {
      const kopf = Object.entries(antwort.getHeaders()).reduce((k, [a, b]) => k + a.length + String(b).length + 4, 20);
      gesendet[n] = (gesendet[n] || 0) + kopf + (antwort.gesendet || 0);
    });
    if (n.endsWith('/')) n += 'index.html';
    const datei = path.join(SEITE, path.normalize(n));
    if (!datei.startsWith(SEITE + path.sep) || !fs.existsSync(datei) || !fs.statSync(datei).isFile()) {
      antwort.writeHead(404).end();
      return;
    }
    const zeit = fs.statSync(datei).mtime;
    zeit.setMilliseconds(0);
    const seit = frage.headers['if-modified-since'];
    if (seit && new Date(seit) >= zeit) {
      antwort.writeHead(304).end();
      return;
    }
    const inhalt = fs.readFileSync(datei);
    antwort.gesendet = inhalt.length;
    antwort.writeHead(200, { 'Content-Type': typen[path.extname(datei)] || 'application/octet-stream',
      'Content-Length': inhalt.length, 'Last-Modified': zeit.toUTCString() });
    antwort.end(inhalt);
  });
  for (let versuch = 0; versuch < 50; ++versuch) {
    const port = 20000 + Math.floor(Math.random() * 1000);
    const gebunden = await new Promise((fertig) => {
      s.once('error', () => fertig(false));
      s.listen(port, '127.0.0.1', () => fertig(true));
    });
    if (gebunden) return { s, url: `http://127.0.0.1:${port}/`, gesendet };
  }
  throw new Error('no free port in 20000-20999');
}

test('installable, and playable offline after the first visit', { timeout: 180000 }, async () => {
  const { s, url } = await server();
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
  await new Promise((fertig) => { s.close(fertig); s.closeAllConnections(); });
  seite = await oeffne({ in: kontext, url });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined && Module.klaengeBereit, { timeout: 60000 });
  assert.equal(await seite.evaluate(() => !!navigator.serviceWorker.controller), true);
  assert.ok((await seite.evaluate(() => Module.FS.readdir('/sound'))).includes('back_l.wav'));
  assert.deepEqual(seite.fehler, []);
  await seite.close();
  await kontext.close();
});
