// A recording made on the desktop (quorvane --aufnahme under Xvfb, played
// by xdotool: web/desktop-aufnahme.sh) plays back in the page with
// ?aufnahme= to the desktop's end: the last picture the page holds is the
// desktop replay driver's last frame, pixel for pixel. The playback's
// controls work in the page as on the desktop: a pause holds the frame, 8x
// reaches the end sooner than 1x would, the end holds until Escape, and
// the page's buttons press the same keys.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { BILDER, WURZEL, WERKZEUGBAU, warte, mitBrowser, bild, abweichung, ppm565, desktopLauf, desktopBild, seitenServer,
  wiedergabe, wiedergabeEnde } from './werkzeug.mjs';

mitBrowser();
let aufnahme, server;
before(() => {
  fs.mkdirSync(BILDER, { recursive: true });
  const datei = path.join(BILDER, 'desktop-aufnahme.txt');
  execFileSync(path.join(WURZEL, 'web/desktop-aufnahme.sh'), [WERKZEUGBAU, datei], { stdio: ['ignore', 'inherit', 'inherit'] });
  aufnahme = fs.readFileSync(datei, 'latin1');
  return seitenServer({ '/desktop-aufnahme.txt': aufnahme }).then((s) => { server = s; });
});
after(() => server && server.schliessen());

// The recording's own length: its clock steps summed (ms).
function dauer(text) {
  return text.split('\n').filter((z) => z.startsWith('uhr ')).flatMap((z) => z.split(' ').slice(1)).reduce((a, b) => a + Number(b), 0);
}
const seiteMit = () => `${server.url}?aufnahme=/desktop-aufnahme.txt`;
const imBild = (seite) => seite.evaluate(() => ({ ...window.quorvaneWiedergabe, beendet: window.quorvaneEnde !== undefined }));

test('a recording made on the desktop plays in the page to the desktop\'s last picture, held until Escape', { timeout: 180000 }, async () => {
  const lauf = desktopLauf(aufnahme);
  assert.match(aufnahme, /^uhr( \d+)+$/m, 'the desktop\'s recording format');
  const desktop = desktopBild(aufnahme, Number(lauf.bilder), path.join(BILDER, 'desktop-aufnahme-ende.ppm'));
  // At factor 1 the canvas holds the picture in its own pixels.
  const seite = await wiedergabe(seiteMit(), { breite: 700, hoehe: 570 });
  assert.deepEqual(await seite.$$eval('#wiedergabe, #speichern', (e) => e.map((k) => k.hidden)), [false, true],
    'a playback shows its buttons, and none to save a recording');
  await wiedergabeEnde(seite, 4 * dauer(aufnahme) + 20000);
  // The end's display gone, the last picture stays: the desktop's.
  await warte(2500);
  assert.equal(await abweichung(seite, ppm565(desktop), 'wiedergabe-ende'), 0, 'the page\'s last picture is the desktop\'s');
  assert.deepEqual(await imBild(seite), { tempo: 1, pausiert: false, ende: true, beendet: false }, 'it holds');
  await seite.keyboard.press('Escape');
  await seite.waitForFunction(() => window.quorvaneEnde !== undefined, { timeout: 20000 });
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), 0);
  assert.equal(await seite.$eval('#ende', (e) => e.hidden), false, 'then the page\'s end page');
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

test('the playback\'s controls in the page: a pause holds the frame, 8x ends sooner, the buttons press the keys', { timeout: 180000 }, async () => {
  const laenge = dauer(aufnahme);
  const seite = await wiedergabe(seiteMit(), { breite: 700, hoehe: 570 });
  await warte(500);
  await seite.keyboard.press(' ');
  await seite.waitForFunction(() => window.quorvaneWiedergabe.pausiert, { timeout: 5000 });
  // Past the display's time: the same frame, again and again.
  await warte(1700);
  const a = await bild(seite, 'wiedergabe-pause-1');
  await warte(1500);
  assert.deepEqual(await bild(seite, 'wiedergabe-pause-2'), a, 'paused, the frame stands');
  assert.equal((await imBild(seite)).ende, false);
  // The buttons and the keys step the speed alike, paused or not.
  for (const [tun, tempo] of [['#schneller', 2], ['#schneller', 4], ['#schneller', 8], ['#schneller', 8],
    ['#langsamer', 4], ['ArrowLeft', 2], ['+', 4], ['ArrowRight', 8]]) {
    if (tun.startsWith('#')) await seite.click(tun);
    else await seite.keyboard.press(tun);
    await seite.waitForFunction((t) => window.quorvaneWiedergabe.tempo === t, { timeout: 5000 }, tempo);
  }
  assert.equal(await seite.$eval('#tempo', (e) => e.textContent), '8x');
  await seite.click('#abspielpause');
  await seite.waitForFunction(() => !window.quorvaneWiedergabe.pausiert, { timeout: 5000 });
  const weiter = Date.now();
  // Paused within the recording's first 2 s: at 1x the rest would take
  // that long, at 8x an eighth of it.
  await wiedergabeEnde(seite, laenge);
  const gebraucht = Date.now() - weiter, rest = laenge - 2000;
  console.log(`the rest of a ${laenge} ms recording at 8x: ${gebraucht} ms`);
  assert.ok(gebraucht < rest / 2, `8x took ${gebraucht} ms for the ${rest} ms or more left`);
  // The end holds, also at 8x, until Escape (the button's).
  await warte(2000);
  assert.deepEqual(await imBild(seite), { tempo: 8, pausiert: false, ende: true, beendet: false });
  await seite.click('#abspielende');
  await seite.waitForFunction(() => window.quorvaneEnde !== undefined, { timeout: 20000 });
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), 0);
  assert.equal(await seite.$eval('#wiedergabe', (e) => e.hidden), true, 'the buttons go with the playback');
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});
