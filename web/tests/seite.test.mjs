// The page in headless chromium: it loads and shows the start screen, a click
// opens the help page and starts the sound, START begins a round, Right moves
// the truck and scrolls the scene at 60 frames a second, a round played to
// its end stores the name typed, which is still there after a reload, and
// Escape ends the game with the page's end page. A browser without storage
// gets the game's message and plays on.
//
// The whole visit is served by the world table's own server (quorvane-rangliste,
// started by pruefe.sh on an SQLite file of the run): its switch, turned on,
// sends the round's recording once the name is stored; the server replays it
// and ranks the round with the page's own score and name; the recording is
// the desktop's format and the desktop's replay driver plays it to the same
// end (score and table). The table's page links it, and the link plays it
// back in the page to its end; one from another server does not play. The
// plain static server shows no switch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const URL = process.env.QUORVANE_WEB_URL || 'http://127.0.0.1:8000/';
const BILDER = process.env.QUORVANE_WEB_BILDER || os.tmpdir();
const warte = (ms) => new Promise((r) => setTimeout(r, ms));
const WURZEL = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WERKZEUG = process.env.QUORVANE_AUFNAHME_WERKZEUG || path.join(WURZEL, 'build-web-bau/werkzeug/tests/fuzz/quorvane_aufnahme');

let browser;
let profil;
const welt = { url: process.env.QUORVANE_RANGLISTE_URL || 'http://127.0.0.1:8650' };  // the world table's server
let gesendet = null;  // the whole visit's recording, as the table stored it, and its row
before(async () => {
  profil = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profil });
});
after(async () => {
  if (browser) await browser.close();
  fs.rmSync(profil, { recursive: true, force: true });
});

// A page of 640 x 480 CSS pixels for the canvas (factor 1) unless asked otherwise.
async function oeffne({ breite = 900, hoehe = 700, vorher, adresse = URL } = {}) {
  const seite = await browser.newPage();
  await seite.setViewport({ width: breite, height: hoehe });
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(e.message));
  if (vorher) await seite.evaluateOnNewDocument(vorher);
  await seite.goto(adresse, { waitUntil: 'load' });
  await seite.waitForFunction(() => window.quorvaneGestartet !== undefined, { timeout: 60000 });
  seite.fehler = fehler;
  return seite;
}

// A point of the 640 x 480 picture, in page coordinates.
async function punkt(seite, x, y) {
  const r = await seite.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  return [r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480];
}
async function klicke(seite, x, y) {
  const [px, py] = await punkt(seite, x, y);
  await seite.mouse.move(px, py, { steps: 3 });
  await warte(100);
  await seite.mouse.down();
  await warte(80);
  await seite.mouse.up();
  await warte(300);
}
async function bild(seite, name) {
  const datei = path.join(BILDER, name + '.png');
  const el = await seite.$('#canvas');
  await el.screenshot({ path: datei });
  return fs.readFileSync(datei);
}
async function hiscore(seite) {
  return seite.evaluate(() => {
    try { return Array.from(Module.FS.readFile('/spielstand/hiscore.dat')); } catch (e) { return null; }
  });
}
// The pixels of a PNG as chromium writes it (8 bits a sample, RGB or RGBA).
function png(datei) {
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
function rgb565(r, g, b) { return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); }

// The world table as its server answers.
async function rangliste() {
  const r = await fetch(welt.url + '/api/rangliste');
  assert.equal(r.status, 200);
  return r.json();
}

function name(bytes, rang) { return Buffer.from(bytes.slice((rang - 1) * 12, (rang - 1) * 12 + 8)).toString('latin1'); }
function punkte(bytes, rang) { return Buffer.from(bytes.slice((rang - 1) * 12 + 8, rang * 12)).readUInt32LE(0); }

test('the start screen is the desktop build\'s, pixel for pixel', { timeout: 120000 }, async () => {
  const desktop = path.join(BILDER, 'desktop-start.ppm');
  assert.ok(fs.existsSync(desktop), 'web/pruefe.sh writes the desktop picture first');
  const ppm = fs.readFileSync(desktop);
  const kopf = ppm.toString('latin1', 0, 15);
  assert.equal(kopf, 'P6\n640 480\n255\n');
  // A page whose game area is 640 x 480 CSS pixels: the canvas at factor 1, unscaled.
  const seite = await oeffne({ breite: 700, hoehe: 570 });
  const groesse = await seite.$eval('#canvas', (c) => [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
  assert.deepEqual(groesse, [640, 480, 640, 480]);
  const [px, py] = await punkt(seite, 320, 240);
  await seite.mouse.move(px, py);
  await warte(1500);
  const datei = path.join(BILDER, 'start-640.png');
  await (await seite.$('#canvas')).screenshot({ path: datei });
  const bildSeite = png(datei);
  assert.deepEqual([bildSeite.breite, bildSeite.hoehe], [640, 480]);
  let anders = 0;
  for (let i = 0; i < 640 * 480; ++i) {
    const s = bildSeite.aus.subarray(i * bildSeite.k, i * bildSeite.k + 3);
    const d = ppm.subarray(15 + i * 3, 15 + i * 3 + 3);
    if (rgb565(s[0], s[1], s[2]) !== rgb565(d[0], d[1], d[2])) ++anders;
  }
  assert.equal(anders, 0, `${anders} pixels differ from the desktop's start screen`);
  await seite.close();
});

test('a whole visit: start screen, help, a round sent to the world table, a name kept across a reload, the end page', { timeout: 600000 }, async () => {
  const spiel = welt.url + '/spiel/';
  let seite = await oeffne({ adresse: spiel });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
  // The table's server: its link and the switch, off until turned on.
  await seite.waitForFunction(() => !document.getElementById('eintragen').hidden, { timeout: 20000 });
  assert.equal(await seite.$eval('#eintragen', (e) => e.textContent.trim()), 'Runden in die Weltrangliste eintragen');
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), false);
  assert.equal(await seite.$eval('#weltrangliste', (e) => e.href), welt.url + '/');
  await seite.click('#rangliste');
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), true);
  const ms = await seite.evaluate(() => window.quorvaneErstesBild);
  console.log(`start screen ${ms.toFixed(0)} ms after the page was opened`);
  await warte(1500);
  const start = await bild(seite, 'start');
  assert.ok(start.length > 20000, 'the start screen shows a picture');
  assert.equal(await seite.$eval('#laden', (e) => e.hidden), true, 'the progress bar is gone');
  const leer = await hiscore(seite);
  assert.ok(leer && leer.length === 120, 'an empty table is written at start-up');

  // The first click opens the help page and lets the sound start.
  await klicke(seite, 320, 300);
  await warte(500);
  assert.equal(await seite.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state), 'running');
  // SDL's Web Audio output is connected: the mixer's sound goes out through it.
  assert.equal(await seite.evaluate(() => !!(Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode)), true);
  const hilfe = await bild(seite, 'hilfe');
  assert.notDeepEqual(hilfe, start);

  // START, then Right held: the truck drives and the scene scrolls.
  await klicke(seite, 110, 205);
  await warte(1500);
  const vorher = await bild(seite, 'runde');
  await seite.keyboard.down('ArrowRight');
  // Frame times while driving: every animation frame of three seconds.
  const zeiten = await seite.evaluate(() => new Promise((fertig) => {
    const t = [];
    const schritt = (jetzt) => { t.push(jetzt); if (jetzt - t[0] < 3000) requestAnimationFrame(schritt); else fertig(t); };
    requestAnimationFrame(schritt);
  }));
  await seite.keyboard.up('ArrowRight');
  const gefahren = await bild(seite, 'gefahren');
  assert.notDeepEqual(gefahren, vorher, 'the scene moved');
  assert.equal(await seite.evaluate(() => window.scrollY), 0, 'keys never scroll the page');
  const abstaende = zeiten.slice(1).map((t, i) => t - zeiten[i]);
  const mittel = abstaende.reduce((a, b) => a + b, 0) / abstaende.length;
  const verloren = abstaende.filter((d) => d > 1.5 * mittel).length;
  console.log(`frames: ${abstaende.length} in 3 s, mean ${mittel.toFixed(2)} ms, ${verloren} late`);
  fs.writeFileSync(path.join(BILDER, 'bildzeiten.json'), JSON.stringify({ mittel, verloren, anzahl: abstaende.length }));

  // Play on until the round ends: fire now and then while the truck drives.
  // The round is over when the score has been put into the table.
  const ende = Date.now() + 240000;
  let tabelle = leer;
  while (Date.now() < ende && punkte(tabelle, 1) === 0) {
    await seite.keyboard.down('ArrowRight');
    await seite.keyboard.press('y');
    await warte(300);
    await seite.keyboard.up('ArrowRight');
    await seite.keyboard.press('y');
    await warte(300);
    tabelle = await hiscore(seite);
  }
  assert.ok(punkte(tabelle, 1) > 0, 'the round ended with a score in the table');
  await warte(1500);
  // A fire key pressed as the round ended may have been typed already.
  for (let i = 0; i < 8; ++i) await seite.keyboard.press('Backspace');
  await seite.keyboard.type('Web');
  await warte(300);
  await bild(seite, 'name');
  assert.equal((await rangliste()).gesamt, 0, 'a ranked round waits for its name');
  await klicke(seite, 515, 397);  // OK
  await warte(500);
  tabelle = await hiscore(seite);
  assert.equal(name(tabelle, 1), 'Web     ');
  await bild(seite, 'highscore');

  // The name stored, the round's recording went to the table, whole.
  await seite.waitForFunction(() => window.quorvaneRangliste.gesendet.length > 0, { timeout: 20000 });
  assert.deepEqual(await seite.evaluate(() => window.quorvaneRangliste.gesendet), [201]);
  // The server replayed it: the round is in its table with the page's score
  // and the name typed, and it keeps the recording as sent.
  const welttabelle = await rangliste();
  assert.equal(welttabelle.gesamt, 1);
  const zeile = welttabelle.eintraege[0];
  assert.equal(zeile.name, 'Web');
  assert.equal(zeile.punkte, punkte(tabelle, 1));
  assert.equal(zeile.runde, 1);
  const datei = await fetch(`${welt.url}/aufnahmen/${zeile.aufnahme}.txt`);
  assert.equal(datei.status, 200);
  gesendet = { text: await datei.text(), zeile };
  assert.match(gesendet.text, /^# Quorvane/);
  assert.match(gesendet.text, /^saat \d+$/m);
  assert.match(gesendet.text, /^uhr( \d+)+$/m);
  assert.doesNotMatch(gesendet.text, /^hiscore /m, 'there was no table before this first visit');
  // The button saves the session's recording: the one sent is where it stands.
  const sitzung = await seite.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/aufnahme.txt')));
  assert.ok(sitzung.startsWith(gesendet.text), 'the saved recording goes on from the one sent');
  // The desktop's replay driver plays it to the same end: the score, and the
  // table with the name typed.
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-aufnahme-'));
  fs.writeFileSync(path.join(ordner, 'web.txt'), gesendet.text);
  execFileSync(WERKZEUG, ['erwartet', ordner, 'web', '--grund', 'the page\'s visit'], { stdio: ['ignore', 'ignore', 'inherit'] });
  const erwartet = fs.readFileSync(path.join(ordner, 'web.erwartet'), 'latin1').split('\n').find((z) => z.startsWith('stetig '));
  fs.rmSync(ordner, { recursive: true, force: true });
  assert.match(erwartet, new RegExp(` punkte=${punkte(tabelle, 1)} `));
  assert.match(erwartet, new RegExp(` hiscore=${Buffer.from(tabelle).toString('hex')}( |$)`));

  // A reload reads the table back from the browser's storage; the switch is remembered.
  await seite.close();
  seite = await oeffne({ adresse: spiel });
  await warte(1000);
  tabelle = await hiscore(seite);
  assert.equal(name(tabelle, 1), 'Web     ');
  await seite.waitForFunction(() => !document.getElementById('eintragen').hidden, { timeout: 20000 });
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), true);
  await klicke(seite, 320, 300);
  await klicke(seite, 110, 291);  // the highscore page
  await warte(500);
  await bild(seite, 'highscore-neu');

  // Escape in the menu ends the game; the page says so.
  await seite.keyboard.press('Escape');
  await seite.waitForFunction(() => window.quorvaneEnde !== undefined, { timeout: 20000 });
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), 0);
  assert.equal(await seite.$eval('#ende', (e) => e.hidden), false);
  await seite.screenshot({ path: path.join(BILDER, 'ende.png') });
  assert.deepEqual(seite.fehler, []);
  // The end page's button starts the game again.
  await Promise.all([seite.waitForNavigation({ waitUntil: 'load' }), seite.click('#neustart')]);
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 60000 });
  assert.equal(await seite.$eval('#ende', (e) => e.hidden), true);
  await seite.close();
});

test('the table\'s page links the round\'s recording, which plays back in the page to its end; one of another server does not', { timeout: 600000 }, async () => {
  assert.ok(gesendet, 'the whole visit sent a recording');
  const datei = `/aufnahmen/${gesendet.zeile.aufnahme}.txt`;
  let seite = await browser.newPage();
  await seite.goto(welt.url + '/', { waitUntil: 'load' });
  assert.deepEqual(await seite.$$eval('td', (z) => z.map((e) => e.textContent)).then((z) => z.slice(1, 4)),
    ['Web', String(gesendet.zeile.punkte), String(gesendet.zeile.level)]);
  assert.equal(await seite.$eval(`a[href="${datei}"]`, (a) => a.textContent), 'Aufnahme');
  await seite.screenshot({ path: path.join(BILDER, 'rangliste.png'), fullPage: true });
  const spielen = `/spiel/?aufnahme=${datei}`;
  assert.ok(await seite.$(`a[href="${spielen}"]`), 'the row links its playback');
  await seite.close();

  // Played back at the speed it was played: the recording's clock runs out
  // where it was sent (the name stored), and the playback closes the window.
  seite = await oeffne({ adresse: welt.url + spielen });
  await seite.waitForFunction(() => window.quorvaneEnde !== undefined, { timeout: 480000, polling: 1000 });
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), 0);
  assert.deepEqual(seite.fehler, []);
  assert.deepEqual(await seite.evaluate(() => window.quorvaneRangliste.gesendet), [], 'a playback sends nothing');
  await seite.close();

  seite = await browser.newPage();
  await seite.goto(welt.url + '/spiel/?aufnahme=' + encodeURIComponent('http://127.0.0.2:1/x.txt'), { waitUntil: 'load' });
  await seite.waitForFunction(() => /nur von diesem Server/.test(document.getElementById('ladetext').textContent), { timeout: 20000 });
  await seite.close();

  // A recording an earlier visit could not send goes at the next one, with
  // the switch on; the server has this one already (409): delivered.
  seite = await oeffne({ adresse: welt.url + '/spiel/',
    vorher: `localStorage.setItem('quorvane.ausstehend.alt', ${JSON.stringify(gesendet.text)});` });
  await seite.waitForFunction(() => window.quorvaneRangliste.gesendet.length > 0, { timeout: 20000 });
  assert.deepEqual(await seite.evaluate(() => window.quorvaneRangliste.gesendet), [409]);
  assert.equal(await seite.evaluate(() => localStorage.getItem('quorvane.ausstehend.alt')), null, 'delivered: no longer kept');
  assert.equal((await rangliste()).gesamt, 1);
  await seite.close();
});

test('without storage the game shows its message and plays on; a larger page, full screen', { timeout: 120000 }, async () => {
  // A page with room for the picture twice over: the canvas holds it at
  // factor 2, and clicks still land on the game's own pixels.
  const seite = await oeffne({ breite: 1500, hoehe: 1150,
    vorher: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } });
  await seite.waitForFunction(() => !document.getElementById('meldung').hidden, { timeout: 20000 });
  const text = await seite.$eval('#meldungstext', (e) => e.textContent);
  assert.ok(text.length > 0);
  await seite.screenshot({ path: path.join(BILDER, 'meldung.png') });
  await seite.click('#meldungok');
  await warte(1500);
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), undefined, 'the game runs on');
  assert.equal(await seite.$eval('#eintragen', (e) => e.hidden), true, 'a plain static server has no world table');
  await klicke(seite, 320, 300);
  await klicke(seite, 110, 205);
  await warte(1000);
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), undefined, 'a round starts');
  assert.deepEqual(await seite.$eval('#canvas', (c) => [c.width, c.height]), [1280, 960]);
  const vorher = await bild(seite, 'ohne-speicher');
  await seite.keyboard.down('ArrowRight');
  await warte(1000);
  await seite.keyboard.up('ArrowRight');
  assert.notDeepEqual(await bild(seite, 'ohne-speicher-gefahren'), vorher, 'the round runs: the scene moved');
  // The page's button takes the game area to full screen, Alt+Enter in the
  // game brings it back, and takes it there again.
  await seite.click('#vollbild');
  await warte(500);
  assert.equal(await seite.evaluate(() => document.fullscreenElement && document.fullscreenElement.id), 'buehne');
  const altEnter = async () => {
    await seite.keyboard.down('Alt');
    await seite.keyboard.press('Enter');
    await seite.keyboard.up('Alt');
    await warte(700);
  };
  await altEnter();
  assert.equal(await seite.evaluate(() => document.fullscreenElement), null);
  await altEnter();
  assert.equal(await seite.evaluate(() => document.fullscreenElement && document.fullscreenElement.id), 'buehne');
  await altEnter();
  assert.equal(await seite.evaluate(() => document.fullscreenElement), null);
  await seite.close();
});
