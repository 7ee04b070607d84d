// What the browser tests share: one headless chromium per test file (a
// fresh profile, a German browser), the page opened and waited for (in
// another language if asked), clicks and screenshots in the picture's own
// pixels, the stored highscore table, the pixels of a screenshot compared
// with the desktop build's pictures, a first visit measured over a slow
// link from a server of the test's own, and a recording run through the
// desktop's replay driver.
import { before, after } from 'node:test';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';
import assert from 'node:assert/strict';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
export const URL = process.env.QUORVANE_WEB_URL || 'http://127.0.0.1:8000/';
export const BILDER = process.env.QUORVANE_WEB_BILDER || os.tmpdir();
export const warte = (ms) => new Promise((r) => setTimeout(r, ms));
export const WURZEL = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The native build whose tools the tests compare with (web/baue.sh, or QUORVANE_WERKZEUG).
export const WERKZEUGBAU = path.resolve(WURZEL, process.env.QUORVANE_WERKZEUG || 'build-web-bau/werkzeug');
export const WERKZEUG = path.join(WERKZEUGBAU, 'tests/fuzz/quorvane_aufnahme');

export const chromium = { browser: null };
let profil;
// Headless chromium on a fresh profile (its folder in `profil`).
export async function starteChromium(profil) {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
    '--accept-lang=de-DE,de'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profil });
}
// Starts chromium before the file's tests and ends it after them.
export function mitBrowser() {
  before(async () => {
    profil = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
    chromium.browser = await starteChromium(profil);
  });
  after(async () => {
    if (chromium.browser) await chromium.browser.close();
    fs.rmSync(profil, { recursive: true, force: true });
  });
}

// The page's browser speaks these languages (as Accept-Language says them,
// "en-US,en"): its requests say so, and navigator.languages.
export async function spricht(seite, sprachen) {
  const cdp = await seite.createCDPSession();
  await cdp.send('Network.setUserAgentOverride', { userAgent: await seite.browser().userAgent(), acceptLanguage: sprachen });
}

// A page of 640 x 480 CSS pixels for the canvas (factor 1) unless asked
// otherwise; `vorher` runs in the page before its scripts (a function or
// several), `in` a browser context of its own, `url` another server,
// `sprache` the browser's languages (German unless given), `telefon` a
// phone's screen (touch, twice the pixels, a mobile viewport).
export async function oeffne({ breite = 900, hoehe = 700, vorher, in: kontext, url = URL, warten = true, sprache,
  telefon = false } = {}) {
  const seite = await (kontext || chromium.browser).newPage();
  await seite.setViewport({ width: breite, height: hoehe,
    ...(telefon ? { hasTouch: true, isMobile: true, deviceScaleFactor: 2 } : {}) });
  if (sprache) await spricht(seite, sprache);
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(e.message));
  for (const f of [].concat(vorher || [])) await seite.evaluateOnNewDocument(f);
  await seite.goto(url, { waitUntil: 'load' });
  if (warten) await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
  seite.fehler = fehler;
  return seite;
}

// For `vorher`: the program's environment (QUORVANE_DARSTELLUNG and the
// like) set in its ENV before it starts.
export function umgebung(werte) {
  return `(() => {
    let m;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => m, set: (v) => {
      m = v;
      (m.preRun = m.preRun || []).push(() => { Object.assign(ENV, ${JSON.stringify(werte)}); });
    } });
  })()`;
}

// A point of the 640 x 480 picture, in page coordinates.
export async function punkt(seite, x, y) {
  const r = await seite.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  return [r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480];
}
export async function klicke(seite, x, y) {
  const [px, py] = await punkt(seite, x, y);
  await seite.mouse.move(px, py, { steps: 3 });
  await warte(100);
  await seite.mouse.down();
  await warte(80);
  await seite.mouse.up();
  await warte(300);
}
export async function bild(seite, name) {
  const datei = path.join(BILDER, name + '.png');
  const el = await seite.$('#canvas');
  await el.screenshot({ path: datei });
  return fs.readFileSync(datei);
}
export async function hiscore(seite) {
  return seite.evaluate(() => {
    try { return Array.from(Module.FS.readFile('/spielstand/hiscore.dat')); } catch (e) { return null; }
  });
}
// Plays a round on (driving right, firing now and then) until `fertig` is
// true of the table in the page's memory, for at most four minutes; returns
// that table. `zug` plays a little while (600 ms or so) another way than by
// the keys.
async function tastenZug(seite) {
  await seite.keyboard.down('ArrowRight');
  await seite.keyboard.press('y');
  await warte(300);
  await seite.keyboard.up('ArrowRight');
  await seite.keyboard.press('y');
  await warte(300);
}
export async function spieleBis(seite, fertig, zug = tastenZug) {
  const ende = Date.now() + 240000;
  let tabelle = await hiscore(seite);
  while (Date.now() < ende && !fertig(tabelle)) {
    await zug(seite);
    tabelle = await hiscore(seite);
  }
  return tabelle;
}
// Plays the round on until its score is in the table, then enters `wer` as
// its name (a fire key pressed as the round ended may have typed a letter
// already) and stores it with OK, after `vorOk`; the table then.
export async function rundeEintragen(seite, wer, vorOk = async () => {}) {
  const tabelle = await spieleBis(seite, (t) => punkte(t, 1) > 0);
  assert.ok(punkte(tabelle, 1) > 0, 'the round ended with a score in the table');
  await warte(1500);
  for (let i = 0; i < 8; ++i) await seite.keyboard.press('Backspace');
  await seite.keyboard.type(wer);
  await warte(300);
  await bild(seite, 'name');
  await vorOk();
  await klicke(seite, 515, 397);  // OK
  await warte(500);
  return hiscore(seite);
}
export function name(bytes, rang) { return Buffer.from(bytes.slice((rang - 1) * 12, (rang - 1) * 12 + 8)).toString('latin1'); }
export function punkte(bytes, rang) { return Buffer.from(bytes.slice((rang - 1) * 12 + 8, rang * 12)).readUInt32LE(0); }

// The pixels of a PNG as chromium writes it (8 bits a sample, RGB or RGBA).
export function png(datei) {
  const b = fs.readFileSync(datei);
  let i = 8, breite = 0, hoehe = 0, art = 0;
  const daten = [];
  while (i < b.length) {
    const n = b.readUInt32BE(i), typ = b.toString('latin1', i + 4, i + 8);
    if (typ === 'IHDR') { breite = b.readUInt32BE(i + 8); hoehe = b.readUInt32BE(i + 12); art = b[i + 17]; assert.equal(b[i + 16], 8); }
    if (typ === 'IDAT') daten.push(b.subarray(i + 8, i + 8 + n));
    i += 12 + n;
  }
  const k = art === 6 ? 4 : 3;
  const roh = zlib.inflateSync(Buffer.concat(daten));
  const zeile = breite * k;
  const aus = Buffer.alloc(hoehe * zeile);
  for (let y = 0; y < hoehe; ++y) {
    const f = roh[y * (zeile + 1)];
    for (let x = 0; x < zeile; ++x) {
      const v = roh[y * (zeile + 1) + 1 + x];
      const a = x >= k ? aus[y * zeile + x - k] : 0;
      const o = y > 0 ? aus[(y - 1) * zeile + x] : 0;
      const c = x >= k && y > 0 ? aus[(y - 1) * zeile + x - k] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = o; else if (f === 3) p = (a + o) >> 1;
      else if (f === 4) { const q = a + o - c, pa = Math.abs(q - a), pb = Math.abs(q - o), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? o : c; }
      aus[y * zeile + x] = (v + p) & 255;
    }
  }
  return { breite, hoehe, k, aus };
}
// A picture's pixel as the game's RGB565, whatever way 5 and 6 bits were widened to 8.
export function rgb565(r, g, b) { return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); }

// The RGB565 value of each pixel of a picture of the desktop build (a PPM
// its replay tool wrote).
export function ppm565(datei) {
  const ppm = fs.readFileSync(datei);
  assert.equal(ppm.toString('latin1', 0, 15), 'P6\n640 480\n255\n');
  return Int32Array.from({ length: 640 * 480 }, (_, i) => rgb565(ppm[15 + i * 3], ppm[16 + i * 3], ppm[17 + i * 3]));
}

// How many pixels of the canvas (640 x 480 on the page) differ from the
// RGB565 values given (-1: a pixel not compared).
export async function abweichung(seite, soll, name) {
  const datei = path.join(BILDER, name + '.png');
  await (await seite.$('#canvas')).screenshot({ path: datei });
  const b = png(datei);
  assert.deepEqual([b.breite, b.hoehe], [640, 480]);
  let anders = 0;
  for (let i = 0; i < 640 * 480; ++i) {
    if (soll[i] >= 0 && rgb565(b.aus[i * b.k], b.aus[i * b.k + 1], b.aus[i * b.k + 2]) !== soll[i]) ++anders;
  }
  return anders;
}

// The page's files from a server of the test's own (on a port of
// 20000-20999), as a static server sends them: with their time, and a
// "not modified" to a request that has it, and the files given in `dazu`
// (a path and its text) beside them. `gesendet` counts the bytes sent for
// each path, headers included.
const SEITE = path.join(WURZEL, 'build-web');
export async function server(dazu = {}) {
  const typen = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon', '.txt': 'text/plain' };
  const gesendet = {};
  const s = http.createServer((frage, antwort) => {
    let n = decodeURIComponent(new globalThis.URL(frage.url, 'http://x').pathname);
    antwort.on('finish', () => {
      const kopf = Object.entries(antwort.getHeaders()).reduce((k, [a, b]) => k + a.length + String(b).length + 4, 20);
      gesendet[n] = (gesendet[n] || 0) + kopf + (antwort.gesendet || 0);
    });
    if (dazu[n] !== undefined) {
      antwort.gesendet = Buffer.byteLength(dazu[n]);
      antwort.writeHead(200, { 'Content-Type': typen[path.extname(n)] || 'application/octet-stream', 'Content-Length': antwort.gesendet });
      antwort.end(dazu[n]);
      return;
    }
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
  const stopp = () => new Promise((fertig) => { s.close(fertig); s.closeAllConnections(); });
  for (let versuch = 0; versuch < 50; ++versuch) {
    const port = 20000 + Math.floor(Math.random() * 1000);
    const gebunden = await new Promise((fertig) => {
      s.once('error', () => fertig(false));
      s.listen(port, '127.0.0.1', () => fertig(true));
    });
    if (gebunden) return { s, url: `http://127.0.0.1:${port}/`, gesendet, stopp };
  }
  throw new Error('no free port in 20000-20999');
}

// A first visit, in a browser context of its own, at 1.6 Mbit/s with 150 ms
// round trips, from a server of its own that counts every byte it sends
// (the service worker's loads too), the browser speaking `sprache` (German
// unless given): the bytes in all and file by file (`teile`, the largest
// first), when the first picture and the sounds were there (ms), all
// printed; the context and the server stay up for the caller to go on
// offline (`stopp` ends the server) and end (`ende`).
export async function ersterBesuch({ sprache } = {}) {
  const { url, gesendet, stopp } = await server();
  const kontext = await chromium.browser.createBrowserContext();
  const seite = await kontext.newPage();
  if (sprache) await spricht(seite, sprache);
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
  await seite.close();
  const teile = Object.entries(gesendet).sort((a, b) => b[1] - a[1]);
  const summe = teile.reduce((n, [, k]) => n + k, 0);
  const wer = sprache ? ` (${sprache})` : '';
  console.log(`at 1.6 Mbit/s, 150 ms${wer}: first picture after ${(erstes / 1000).toFixed(1)} s, sounds ready after ${(klaenge / 1000).toFixed(1)} s`);
  console.log(`transferred${wer} ${(summe / 1e6).toFixed(2)} MB (with headers) in ${teile.length} files: ` +
    teile.map(([u, n]) => `${u} ${(n / 1e3).toFixed(0)} kB`).join(', '));
  let gestoppt = false;
  return {
    summe, teile, erstes, klaenge, kontext, url,
    stopp: async () => { if (!gestoppt) { gestoppt = true; await stopp(); } },
    ende: async function () { await kontext.close(); await this.stopp(); },
  };
}

// A recording played by the desktop's replay driver on its steady clock:
// the fields of its result line (bilder, punkte, hiscore, the hashes).
export function desktopLauf(text) {
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-aufnahme-'));
  try {
    fs.writeFileSync(path.join(ordner, 'lauf.txt'), text);
    execFileSync(WERKZEUG, ['erwartet', ordner, 'lauf', '--grund', 'a browser test\'s recording'], { stdio: ['ignore', 'ignore', 'inherit'] });
    const zeile = fs.readFileSync(path.join(ordner, 'lauf.erwartet'), 'latin1').split('\n').find((z) => z.startsWith('stetig '));
    return Object.fromEntries(zeile.split(' ').slice(1).map((f) => f.split('=')));
  } finally {
    fs.rmSync(ordner, { recursive: true, force: true });
  }
}
// The desktop's picture after frame nr of a recording, as a PPM file.
export function desktopBild(text, nr, datei) {
  const skript = datei.replace(/\.ppm$/, '.txt');
  fs.writeFileSync(skript, text);
  execFileSync(WERKZEUG, ['bild', skript, String(nr), datei], { stdio: ['ignore', 'ignore', 'inherit'] });
  return datei;
}

// The page (build-web/) served by the test itself on 127.0.0.1, with the
// files given (a path and its text) beside it; `schliessen` ends it.
export async function seitenServer(dazu = {}) {
  const { url, stopp } = await server(dazu);
  return { url, schliessen: stopp };
}
// A playback of the page opened: once the program reports it running and
// its first picture is up (its keys reach the program from then on).
export async function wiedergabe(url, optionen = {}) {
  const seite = await oeffne({ ...optionen, url });
  await seite.waitForFunction(() => window.quorvaneWiedergabe !== undefined && window.quorvaneErstesBild !== undefined, { timeout: 20000 });
  return seite;
}
// Waits until the playback holds its end (for at most ms).
export async function wiedergabeEnde(seite, ms = 480000) {
  await seite.waitForFunction(() => window.quorvaneWiedergabe.ende, { timeout: ms, polling: 50 });
}

// How many pixels of the canvas differ from the desktop build's start
// screen, German or in English (web/pruefe.sh writes them first).
export async function abweichungVomStart(seite, name, sprache = 'de') {
  const desktop = path.join(BILDER, sprache === 'de' ? 'desktop-start.ppm' : `desktop-start-${sprache}.ppm`);
  assert.ok(fs.existsSync(desktop), 'web/pruefe.sh writes the desktop picture first');
  return abweichung(seite, ppm565(desktop), name);
}
