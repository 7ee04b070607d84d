// The page's own WebGL present of the 16-bit frame (chosen where WebGL is a
// real GPU; headless chromium has only SwiftShader, so these tests force it
// with QUORVANE_DARSTELLUNG=webgl): the start screen and a menu page are the
// desktop build's pixel for pixel, clicks land, a context the browser takes
// away comes back (or, where it comes back without room for the texture,
// SDL's renderer takes it over); and the time of a present against SDL's
// renderer's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { BILDER, WERKZEUG, warte, mitBrowser, oeffne, punkt, klicke, ppm565, abweichung, abweichungVomStart, umgebung } from './werkzeug.mjs';

mitBrowser();

// The desktop build's highscore page, reached by the clicks the page test
// makes: the RGB565 value of each pixel that stays the same over twelve
// seconds of it (the lamps, the radar and the pulses on the traces move;
// after seven seconds no more pixels are found to move), -1 elsewhere.
function desktopHighscore() {
  const skript = path.join(BILDER, 'highscore-klicks.txt');
  fs.writeFileSync(skript, ['saat 1', '50 maus 320 300', '1000 ab 320 300', '1080 auf 320 300',
    '1500 maus 110 291', '2000 ab 110 291', '2080 auf 110 291', '2500 maus 320 240', '15500 taste 27', ''].join('\n'));
  const bilder = [];
  for (let nr = 170; nr <= 890; nr += 8) bilder.push(nr, path.join(BILDER, `desktop-highscore-${nr}.ppm`));
  execFileSync(WERKZEUG, ['bild', skript, ...bilder.map(String)]);
  let still = null;
  for (let i = 1; i < bilder.length; i += 2) {
    const werte = ppm565(bilder[i]);
    still = still ? still.map((v, j) => (v === werte[j] ? v : -1)) : werte;
    fs.rmSync(bilder[i]);
  }
  return still;
}

test('the 16-bit WebGL present: the desktop\'s start screen and highscore page, clicks land, a lost context comes back', { timeout: 180000 }, async () => {
  const still = desktopHighscore();
  const verglichen = still.filter((v) => v >= 0).length;
  assert.ok(verglichen > 640 * 480 * 0.9, `${verglichen} still pixels to compare`);
  const seite = await oeffne({ breite: 700, hoehe: 570, vorher: umgebung({ QUORVANE_DARSTELLUNG: 'webgl' }) });
  await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
  assert.deepEqual(await seite.evaluate(() => [!!Module.glbild, Module.glbild.gl.constructor.name, !!(Module.SDL2 && Module.SDL2.ctx)]),
    [true, 'WebGLRenderingContext', false]);
  const [px, py] = await punkt(seite, 320, 240);
  await seite.mouse.move(px, py);
  await warte(1500);
  assert.equal(await abweichungVomStart(seite, 'glbild-start'), 0, 'the start screen differs from the desktop\'s');

  // Any click opens the help page, HIGHSCORE there the table.
  await klicke(seite, 320, 300);
  await warte(400);
  await klicke(seite, 110, 291);
  await seite.mouse.move(px, py);
  await warte(1000);
  assert.equal(await abweichung(seite, still, 'glbild-highscore'), 0, `the highscore page (${verglichen} pixels compared)`);

  // The browser takes the context away and gives it back: the page goes on
  // drawing, with a new texture filled with the whole frame.
  await seite.evaluate(() => { window.wegnehmen = Module.glbild.gl.getExtension('WEBGL_lose_context'); window.wegnehmen.loseContext(); });
  await seite.waitForFunction(() => Module.glbild.verloren, { timeout: 5000 });
  await warte(300);
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), undefined, 'the game runs on without its context');
  await seite.evaluate(() => window.wegnehmen.restoreContext());
  await seite.waitForFunction(() => !Module.glbild.verloren, { timeout: 5000 });
  await warte(500);
  assert.equal(await abweichung(seite, still, 'glbild-wieder'), 0, 'the picture after the context came back');
  // Back without room for the texture: SDL's renderer takes the context over.
  await seite.evaluate(() => { Module.glbild.aufbauen = () => false; window.wegnehmen.loseContext(); });
  await seite.waitForFunction(() => Module.glbild.verloren, { timeout: 5000 });
  await seite.evaluate(() => window.wegnehmen.restoreContext());
  await seite.waitForFunction(() => !Module.glbild && Module.ctx, { timeout: 5000 });
  await warte(500);
  assert.equal(await abweichung(seite, still, 'glbild-sdl'), 0, 'the picture by SDL\'s renderer');
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

// The time from a frame's arrival to the end of its upload and drawing, of
// the layer's log of every present (QUORVANE_DARSTELLUNGSPROTOKOLL), while
// a round runs (each frame new); printed, never asserted.
test('the time of a present: the 16-bit WebGL present against SDL\'s renderer', { timeout: 180000 }, async () => {
  const ergebnis = {};
  for (const weg of ['beschleunigt', 'webgl']) {
    const seite = await oeffne({ vorher: umgebung({ QUORVANE_DARSTELLUNG: weg, QUORVANE_DARSTELLUNGSPROTOKOLL: '/tmp/darstellung.txt' }) });
    await warte(500);
    await klicke(seite, 320, 300);
    await klicke(seite, 110, 205);  // START
    await warte(1000);
    await seite.keyboard.down('ArrowRight');
    await warte(4000);
    await seite.keyboard.up('ArrowRight');
    const text = await seite.evaluate(() => Module.FS.readFile('/tmp/darstellung.txt', { encoding: 'utf8' }));
    await seite.close();
    const zeilen = text.trim().split('\n');
    assert.equal(zeilen[0], `# ${weg}`);
    const ms = zeilen.slice(-200).map((z) => { const t = z.split(' ').map(Number); return (t[3] - t[1]) / 1e6; }).sort((a, b) => a - b);
    ergebnis[weg] = { median: ms[ms.length >> 1], mittel: ms.reduce((a, b) => a + b, 0) / ms.length, p90: ms[Math.floor(ms.length * 0.9)] };
  }
  const [sdl, eigen] = [ergebnis.beschleunigt, ergebnis.webgl];
  console.log(`present (upload and draw), ms: SDL's renderer median ${sdl.median.toFixed(3)} mean ${sdl.mittel.toFixed(3)} p90 ${sdl.p90.toFixed(3)}; ` +
    `16-bit WebGL median ${eigen.median.toFixed(3)} mean ${eigen.mittel.toFixed(3)} p90 ${eigen.p90.toFixed(3)}; ` +
    `ratio of the means ${(sdl.mittel / eigen.mittel).toFixed(2)}`);
  fs.writeFileSync(path.join(BILDER, 'glbild-zeiten.json'), JSON.stringify(ergebnis));
});
