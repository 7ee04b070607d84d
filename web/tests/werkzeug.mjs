// What the browser tests share: one headless chromium per test file (a
// fresh profile), the page opened and waited for, clicks and screenshots in
// the picture's own pixels, the stored highscore table, and the pixels of a
// screenshot compared with the desktop build's pictures.
import { before, after } from 'node:test';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
export const URL = process.env.QUORVANE_WEB_URL || 'http://127.0.0.1:8000/';
export const BILDER = process.env.QUORVANE_WEB_BILDER || os.tmpdir();
export const warte = (ms) => new Promise((r) => setTimeout(r, ms));

export const chromium = { browser: null };
let profil;
// Starts chromium before the file's tests and ends it after them.
export function mitBrowser() {
  before(async () => {
    profil = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
    const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    chromium.browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true, args, userDataDir: profil });
  });
  after(async () => {
    if (chromium.browser) await chromium.browser.close();
    fs.rmSync(profil, { recursive: true, force: true });
  });
}

// A page of 640 x 480 CSS pixels for the canvas (factor 1) unless asked
// otherwise; `vorher` runs in the page before its scripts (a function or
// several), `in` a browser context of its own, `url` another server;
// `telefon` a phone's screen (touch, twice the pixels, a mobile viewport).
export async function oeffne({ breite = 900, hoehe = 700, vorher, in: kontext, url = URL, warten = true, telefon = false } = {}) {
  const seite = await (kontext || chromium.browser).newPage();
  await seite.setViewport({ width: breite, height: hoehe,
    ...(telefon ? { hasTouch: true, isMobile: true, deviceScaleFactor: 2 } : {}) });
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(e.message));
  for (const f of [].concat(vorher || [])) await seite.evaluateOnNewDocument(f);
  await seite.goto(url, { waitUntil: 'load' });
  if (warten) await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
  seite.fehler = fehler;
  return seite;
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

// How many pixels of the canvas (640 x 480 on the page) differ from the
// desktop build's start screen (web/pruefe.sh writes it first).
export async function abweichungVomStart(seite, name) {
  const desktop = path.join(BILDER, 'desktop-start.ppm');
  assert.ok(fs.existsSync(desktop), 'web/pruefe.sh writes the desktop picture first');
  const ppm = fs.readFileSync(desktop);
  assert.equal(ppm.toString('latin1', 0, 15), 'P6\n640 480\n255\n');
  const datei = path.join(BILDER, name + '.png');
  await (await seite.$('#canvas')).screenshot({ path: datei });
  const bildSeite = png(datei);
  assert.deepEqual([bildSeite.breite, bildSeite.hoehe], [640, 480]);
  let anders = 0;
  for (let i = 0; i < 640 * 480; ++i) {
    const s = bildSeite.aus.subarray(i * bildSeite.k, i * bildSeite.k + 3);
    const d = ppm.subarray(15 + i * 3, 15 + i * 3 + 3);
    if (rgb565(s[0], s[1], s[2]) !== rgb565(d[0], d[1], d[2])) ++anders;
  }
  return anders;
}
