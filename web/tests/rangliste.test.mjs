// The page on the world table's own server (quorvane-rangliste, started by
// pruefe.sh on an SQLite file of the run), played in headless chromium: its
// switch, turned on, sends the round's recording once the name is stored; the
// server replays it and ranks the round with the page's own score and name;
// the recording is the desktop's format and the desktop's replay driver plays
// it to the same end (score and table). The table's page links it, and the
// link plays it back in the page to its end; one from another server does not
// play, and a recording an earlier visit could not send goes at the next one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { BILDER, warte, chromium, mitBrowser, oeffne, klicke, bild, rundeEintragen, name, punkte, desktopLauf, wiedergabe, wiedergabeEnde } from './werkzeug.mjs';

mitBrowser();
const welt = { url: process.env.QUORVANE_RANGLISTE_URL || 'http://127.0.0.1:8650' };  // the world table's server
let gesendet = null;  // the visit's recording, as the table stored it, and its row

// The world table as its server answers.
async function rangliste() {
  const r = await fetch(welt.url + '/api/rangliste');
  assert.equal(r.status, 200);
  return r.json();
}

test('on the world table\'s server a round goes to the table once its name is stored, whole, in the desktop\'s format', { timeout: 600000 }, async () => {
  const spiel = welt.url + '/spiel/';
  let seite = await oeffne({ url: spiel });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
  // The table's server: its link and the switch, off until turned on.
  await seite.waitForFunction(() => !document.getElementById('eintragen').hidden, { timeout: 20000 });
  assert.equal(await seite.$eval('#eintragen', (e) => e.textContent.trim()), 'Runden in die Weltrangliste eintragen');
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), false);
  assert.equal(await seite.$eval('#weltrangliste', (e) => e.href), welt.url + '/');
  await seite.click('#rangliste');
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), true);
  // Through the start screen and the menu into a round (the whole visit's
  // own checks are seite.test.mjs's), played on until its score is in the table.
  await warte(1500);
  await klicke(seite, 320, 300);
  await warte(500);
  await klicke(seite, 110, 205);
  await warte(1500);
  const tabelle = await rundeEintragen(seite, 'Web', async () => {
    assert.equal((await rangliste()).gesamt, 0, 'a ranked round waits for its name');
  });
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
  const lauf = desktopLauf(gesendet.text);
  assert.equal(lauf.punkte, String(punkte(tabelle, 1)));
  assert.equal(lauf.hiscore, Buffer.from(tabelle).toString('hex'));

  // After a reload the switch is remembered.
  await seite.close();
  seite = await oeffne({ url: spiel });
  await seite.waitForFunction(() => !document.getElementById('eintragen').hidden, { timeout: 20000 });
  assert.equal(await seite.$eval('#rangliste', (e) => e.checked), true);
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

test('the table\'s page links the round\'s recording, which plays back in the page to its end; one of another server does not', { timeout: 600000 }, async () => {
  assert.ok(gesendet, 'the whole visit sent a recording');
  const datei = `/aufnahmen/${gesendet.zeile.aufnahme}.txt`;
  let seite = await chromium.browser.newPage();
  await seite.goto(welt.url + '/', { waitUntil: 'load' });
  assert.deepEqual(await seite.$$eval('td', (z) => z.map((e) => e.textContent)).then((z) => z.slice(1, 4)),
    ['Web', String(gesendet.zeile.punkte), String(gesendet.zeile.level)]);
  assert.equal(await seite.$eval(`a[href="${datei}"]`, (a) => a.textContent), 'Aufnahme');
  await seite.screenshot({ path: path.join(BILDER, 'rangliste.png'), fullPage: true });
  const spielen = `/spiel/?aufnahme=${datei}`;
  assert.ok(await seite.$(`a[href="${spielen}"]`), 'the row links its playback');
  await seite.close();

  // Played back at 8x: the recording's clock runs out where it was sent
  // (the name stored), its last picture holds, and Escape ends it.
  seite = await wiedergabe(welt.url + spielen);
  for (let i = 0; i < 3; ++i) await seite.keyboard.press('ArrowRight');
  await wiedergabeEnde(seite);
  assert.equal(await seite.evaluate(() => window.quorvaneWiedergabe.tempo), 8);
  await seite.keyboard.press('Escape');
  await seite.waitForFunction(() => window.quorvaneEnde !== undefined, { timeout: 20000 });
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), 0);
  assert.deepEqual(seite.fehler, []);
  assert.deepEqual(await seite.evaluate(() => window.quorvaneRangliste.gesendet), [], 'a playback sends nothing');
  await seite.close();

  seite = await chromium.browser.newPage();
  await seite.goto(welt.url + '/spiel/?aufnahme=' + encodeURIComponent('http://127.0.0.2:1/x.txt'), { waitUntil: 'load' });
  await seite.waitForFunction(() => /nur von diesem Server/.test(document.getElementById('ladetext').textContent), { timeout: 20000 });
  await seite.close();

  // A recording an earlier visit could not send goes at the next one, with
  // the switch on; the server has this one already (409): delivered.
  seite = await oeffne({ url: welt.url + '/spiel/',
    vorher: `localStorage.setItem('quorvane.ausstehend.alt', ${JSON.stringify(gesendet.text)});` });
  await seite.waitForFunction(() => window.quorvaneRangliste.gesendet.length > 0, { timeout: 20000 });
  assert.deepEqual(await seite.evaluate(() => window.quorvaneRangliste.gesendet), [409]);
  assert.equal(await seite.evaluate(() => localStorage.getItem('quorvane.ausstehend.alt')), null, 'delivered: no longer kept');
  assert.equal((await rangliste()).gesamt, 1);
  await seite.close();
});
