// The page in headless chromium: it loads and shows the start screen, a click
// opens the help page and starts the sound, START begins a round, Right moves
// the truck and scrolls the scene at 60 frames a second, a round played to
// its end stores the name typed, which is still there after a reload, and
// Escape ends the game with the page's end page. A browser without storage
// gets the game's message and plays on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { BILDER, warte, mitBrowser, oeffne, punkt, klicke, bild, hiscore, rundeEintragen, name, punkte, abweichungVomStart } from './werkzeug.mjs';

mitBrowser();

test('the start screen is the desktop build\'s, pixel for pixel', { timeout: 120000 }, async () => {
  const seite = await oeffne({ breite: 700, hoehe: 570 });
  const groesse = await seite.$eval('#canvas', (c) => [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
  assert.deepEqual(groesse, [640, 480, 640, 480]);
  const [px, py] = await punkt(seite, 320, 240);
  await seite.mouse.move(px, py);
  await warte(1500);
  const anders = await abweichungVomStart(seite, 'start-640');
  assert.equal(anders, 0, `${anders} pixels differ from the desktop's start screen`);
  await seite.close();
});

test('a whole visit: start screen, help, a round, a name kept across a reload, the end page', { timeout: 600000 }, async () => {
  let seite = await oeffne();
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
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
  // The round is over when the score has been put into the table; then
  // the name goes in.
  let tabelle = await rundeEintragen(seite, 'Web');
  assert.equal(name(tabelle, 1), 'Web     ');
  await bild(seite, 'highscore');

  // A reload reads the table back from the browser's storage.
  await seite.close();
  seite = await oeffne();
  await warte(1000);
  tabelle = await hiscore(seite);
  assert.equal(name(tabelle, 1), 'Web     ');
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
