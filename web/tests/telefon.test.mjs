// The page on a phone (chromium's touch emulation), held upright and sideways:
// taps on the picture click in the menus, a round is played with the touch
// buttons only (two fingers at once, a finger sliding from one button to
// the next), and the name is typed with the device's keyboard into the
// page's field and stored in the table. A key takes the buttons away again.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { BILDER, warte, chromium, mitBrowser, oeffne, punkt, hiscore, spieleBis, name, punkte } from './werkzeug.mjs';

mitBrowser();

async function tippe(seite, x, y) {
  const [px, py] = await punkt(seite, x, y);
  await seite.touchscreen.tap(px, py);
  await warte(400);
}

// The middle of a touch button, by its data-taste bit.
async function knopf(seite, bit) {
  return seite.$eval(`#tasten [data-taste="${bit}"]`, (k) => {
    const r = k.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, breite: r.width, hoehe: r.height };
  });
}

// The fingers on the screen, each {x, y, id}: given all of them each time,
// the ones gone are lifted, the ones there already moved, the new ones put down.
function finger(cdp) {
  let vorher = [];
  const senden = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  return async (punkte) => {
    const ids = (l) => new Set(l.map((p) => p.id));
    const jetzt = ids(punkte), alt = ids(vorher);
    const weg = vorher.filter((p) => !jetzt.has(p.id));
    if (weg.length) await senden('touchEnd', punkte.length ? weg : []);
    const bleiben = punkte.filter((p) => alt.has(p.id));
    if (bleiben.length) await senden('touchMove', bleiben);
    if (punkte.some((p) => !alt.has(p.id))) await senden('touchStart', punkte);
    vorher = punkte;
    await warte(50);
  };
}
const gedrueckt = (seite) => seite.evaluate(() => window.Module.beruehrt | 0);
const eingabe = (seite, art) => seite.waitForFunction((a) => window.Module && window.Module.eingabeart === a,
  { timeout: 20000 }, art);

const LINKS = 1, RECHTS = 2, HOCH = 4, RUNTER = 8, NEHMEN = 16;

// Both phones at once, each in a browser of its own (its own storage) that
// keeps the focus while the other plays: rounds take their time.
describe('phones', { concurrency: true }, () => {
for (const [lage, breite, hoehe, wer] of [['hoch', 390, 844, 'Rüdiger'], ['quer', 844, 390, 'Jörg']]) {
  it(`a phone held ${lage === 'hoch' ? 'upright' : 'sideways'} (${breite} x ${hoehe}): a round by touch, the name by the device keyboard`, { timeout: 150000 }, async () => {
    const kontext = await chromium.browser.createBrowserContext();
    const seite = await oeffne({ breite, hoehe, telefon: true, in: kontext });
    const cdp = await seite.target().createCDPSession();
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    const fingerAuf = finger(cdp);
    await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
    await warte(1000);
    await seite.screenshot({ path: path.join(BILDER, `telefon-${lage}-start.png`) });
    const canvas = await seite.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
    if (lage === 'hoch') assert.ok(canvas[1] < 150 && canvas[2] >= breite - 1, `the picture on top, as wide as the screen: ${canvas}`);
    else {
      assert.ok(canvas[3] >= hoehe - 1, `the picture as high as the screen: ${canvas}`);
      // The header folded away: its button opens it over the page and closes it.
      const kopf = () => seite.$eval('header', (h) => getComputedStyle(h).display !== 'none');
      assert.equal(await kopf(), false);
      await seite.tap('#kopfknopf');
      assert.equal(await kopf(), true);
      await seite.screenshot({ path: path.join(BILDER, 'telefon-quer-kopf.png') });
      await seite.tap('#kopfknopf');
      assert.equal(await kopf(), false);
    }

    const zuvor = await hiscore(seite);
    // Taps click: the start screen opens the help page, START begins a round.
    await tippe(seite, 320, 300);
    assert.equal(await seite.evaluate(() => document.body.classList.contains('beruehrung')), true);
    await tippe(seite, 110, 205);
    await eingabe(seite, 'runde');
    await warte(500);
    assert.equal(await seite.$eval('#tasten', (t) => getComputedStyle(t).display), 'grid');
    const k = {};
    for (const bit of [LINKS, RECHTS, HOCH, RUNTER, NEHMEN]) {
      k[bit] = await knopf(seite, bit);
      assert.ok(k[bit].breite >= 44 && k[bit].hoehe >= 44, 'a button takes a thumb');
      // Beside the picture (below it upright, at its sides sideways), never over it.
      const ueber = k[bit].x > canvas[0] && k[bit].x < canvas[0] + canvas[2] && k[bit].y > canvas[1] && k[bit].y < canvas[1] + canvas[3];
      assert.ok(!ueber, `button ${bit} lies over the picture`);
    }
    assert.deepEqual(await seite.$$eval('#tasten [data-taste]', (l) => l.map((b) => b.getAttribute('aria-label'))),
      ['Links', 'Rechts', 'Hoch', 'Runter', 'Nehmen oder ablegen', 'Pause']);

    // Out of the truck, then two fingers: right and up at once, the
    // astronaut flies; the right finger slides onto left and lets go of right.
    const vorher = await (await seite.$('#canvas')).screenshot();
    await fingerAuf([{ ...k[RUNTER], id: 1 }]);
    await fingerAuf([]);
    await fingerAuf([{ ...k[RECHTS], id: 1 }]);
    await fingerAuf([{ ...k[RECHTS], id: 1 }, { ...k[HOCH], id: 2 }]);
    assert.equal(await gedrueckt(seite), RECHTS | HOCH);
    await warte(600);
    await seite.screenshot({ path: path.join(BILDER, `telefon-${lage}-runde.png`) });
    await fingerAuf([{ ...k[LINKS], id: 1 }, { ...k[HOCH], id: 2 }]);
    assert.equal(await gedrueckt(seite), LINKS | HOCH);
    await fingerAuf([{ ...k[LINKS], id: 1 }]);
    assert.equal(await gedrueckt(seite), LINKS);
    await fingerAuf([]);
    assert.equal(await gedrueckt(seite), 0);
    assert.notDeepEqual(await (await seite.$('#canvas')).screenshot(), vorher, 'the scene moved');

    // On until the round ends (its score is in the table): out of the truck
    // (only outside can the astronaut be hit) and hovering on the jet pack
    // until the sky's enemies have taken all his lives.
    const t0 = Date.now();
    const tabelle = await spieleBis(seite, (t) => String(t) !== String(zuvor), async () => {
      await fingerAuf([{ ...k[RUNTER], id: 1 }]);
      await fingerAuf([]);
      await fingerAuf([{ ...k[HOCH], id: 2 }]);
      await warte(550);
      for (let i = 0; i < 4; ++i) {
        await fingerAuf([]);
        await warte(250);
        await fingerAuf([{ ...k[HOCH], id: 2 }]);
        await warte(150);
      }
      await fingerAuf([]);
    });
    console.log(`round over after ${Date.now() - t0} ms`);
    assert.notEqual(String(tabelle), String(zuvor), 'the round ended in the table');
    await eingabe(seite, 'name');
    await warte(500);

    // The name entry: the page's field has the device keyboard, which types
    // as phones do, text put in without keys, Backspace as a key; a
    // character the font does not draw stays out of the field and the name.
    assert.equal(await seite.$eval('#namensfeld', (f) => getComputedStyle(f).display), 'flex');
    // (The fingers may have tapped on after the round ended, which takes the
    // keyboard away: the player taps the field for it.)
    const mitte = (sel) => seite.$eval(sel, (k) => { const r = k.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
    const [fx, fy] = await mitte('#name');
    await seite.touchscreen.tap(fx, fy);
    assert.equal(await seite.evaluate(() => document.activeElement.id), 'name', 'the field has the keyboard');
    assert.equal(await seite.$eval('#tasten', (t) => getComputedStyle(t).display), 'none');
    await cdp.send('Input.insertText', { text: wer.slice(0, 3) + 'x' });
    await seite.keyboard.press('Backspace');
    await cdp.send('Input.insertText', { text: '€' });
    await cdp.send('Input.insertText', { text: wer.slice(3) });
    await warte(500);
    assert.equal(await seite.$eval('#name', (f) => f.value), wer);
    await seite.screenshot({ path: path.join(BILDER, `telefon-${lage}-name.png`) });
    const [ox, oy] = await mitte('#nameok');
    await seite.touchscreen.tap(ox, oy);
    await eingabe(seite, 'menue');
    await warte(500);
    const gespeichert = await hiscore(seite);
    const namen = Array.from({ length: 10 }, (_, i) => name(gespeichert, i + 1));
    assert.ok(namen.includes(wer.padEnd(8)), `the name in the table: ${namen.join('|')}`);
    assert.equal(await seite.$eval('#namensfeld', (f) => getComputedStyle(f).display), 'none');
    // The game had the keys as the fingers held them: the session's
    // recording begins the round with the two fingers' keys above.
    const aufnahme = await seite.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/aufnahme.txt')));
    const tasten = aufnahme.split('\n').map((z) => z.split(' ').slice(1).join(' '))
      .filter((z) => /^(taste|los) (links|rechts|oben|unten)$/.test(z));
    assert.deepEqual(tasten.slice(0, 8), ['taste unten', 'los unten', 'taste rechts', 'taste oben', 'taste links',
      'los rechts', 'los oben', 'los links']);

    // A key: the page is for the keyboard again.
    await seite.keyboard.press('Shift');
    assert.equal(await seite.evaluate(() => document.body.classList.contains('beruehrung')), false);
    assert.deepEqual(seite.fehler, []);
    await seite.close();
    await kontext.close();
  });
}
});
