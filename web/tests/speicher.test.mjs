// The page's storage in headless chromium: an IndexedDB that never answers
// leaves the game playing with its message, and two tabs that store names
// one after the other keep both (each re-reads the stored table under a lock
// across tabs before it ranks a score and before it stores a name).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { warte, mitBrowser, oeffne, klicke, bild, hiscore, spieleBis, name, punkte } from './werkzeug.mjs';

mitBrowser();

test('an IndexedDB that never answers: the game shows its message and plays on', { timeout: 120000 }, async () => {
  // Every open returns a request that never fires.
  const seite = await oeffne({ vorher: () => { IDBFactory.prototype.open = function () { return {}; }; } });
  await seite.waitForFunction(() => !document.getElementById('meldung').hidden, { timeout: 30000 });
  const text = await seite.$eval('#meldungstext', (e) => e.textContent);
  assert.match(text, /Highscore-Liste/);
  await seite.click('#meldungok');
  await warte(1000);
  const start = await bild(seite, 'idb-stumm-start');
  await klicke(seite, 320, 300);
  await klicke(seite, 110, 205);
  await warte(1000);
  const runde = await bild(seite, 'idb-stumm-runde');
  await seite.keyboard.down('ArrowRight');
  await warte(1000);
  await seite.keyboard.up('ArrowRight');
  assert.notDeepEqual(runde, start);
  assert.notDeepEqual(await bild(seite, 'idb-stumm-gefahren'), runde, 'the round runs: the scene moved');
  assert.equal(await seite.evaluate(() => window.quorvaneEnde), undefined);
  // The table is in memory all the same.
  assert.equal((await hiscore(seite)).length, 120);
  await seite.close();
});

// What another tab of the game does when it stores a name: reads the stored
// table, puts the entry in below equal scores, writes it back into storage.
async function andererTabSpeichert(seite, eintrag, punktzahl) {
  await seite.evaluate((eintrag, punktzahl) => new Promise((fertig, fehler) => {
    const FS = Module.FS;
    FS.syncfs(true, (e) => {
      if (e) return fehler(e);
      const alt = FS.readFile('/spielstand/hiscore.dat');
      const zeilen = [];
      for (let r = 0; r < 10; ++r) {
        const z = alt.slice(r * 12, r * 12 + 12);
        zeilen.push({ z, p: z[8] | (z[9] << 8) | (z[10] << 16) | (z[11] << 24) });
      }
      const neu = new Uint8Array(12);
      for (let i = 0; i < 8; ++i) neu[i] = (eintrag + '        ').charCodeAt(i);
      neu.set([punktzahl & 255, (punktzahl >> 8) & 255, 0, 0], 8);
      let i = 0;
      while (i < 10 && zeilen[i].p >= punktzahl) ++i;
      zeilen.splice(i, 0, { z: neu, p: punktzahl });
      const tabelle = new Uint8Array(120);
      zeilen.slice(0, 10).forEach((z, r) => tabelle.set(z.z, r * 12));
      FS.writeFile('/spielstand/hiscore.dat', tabelle);
      FS.syncfs(false, (e2) => (e2 ? fehler(e2) : fertig()));
    });
  }), eintrag, punktzahl);
}

const namen = (t) => Array.from({ length: 10 }, (_, i) => name(t, i + 1).trim()).filter((n) => n);

test('two tabs: a name stored in one is kept when the other stores its own', { timeout: 400000 }, async () => {
  const spieler = await oeffne();
  const andere = await oeffne();
  await warte(500);
  // Tab A stores a name while tab B's round runs.
  await andererTabSpeichert(andere, 'TABA', 190);
  await klicke(spieler, 320, 300);
  await klicke(spieler, 110, 205);
  await warte(1000);
  // B plays until its score is in its table (a row with a score and no name yet).
  const offen = (t) => t && Array.from({ length: 10 }, (_, i) => i + 1).some((r) => punkte(t, r) > 0 && name(t, r) === '        ');
  let tabelle = await spieleBis(spieler, offen);
  assert.ok(offen(tabelle), 'the round ended with a score in the table');
  await warte(1500);
  // While B's player types the name, A stores another one.
  await andererTabSpeichert(andere, 'TABC', 180);
  for (let i = 0; i < 8; ++i) await spieler.keyboard.press('Backspace');
  await spieler.keyboard.type('TABB');
  await klicke(spieler, 515, 397);  // OK
  await warte(500);
  await spieler.close();
  await andere.close();
  const neu = await oeffne();
  await warte(500);
  tabelle = await hiscore(neu);
  const gespeichert = namen(tabelle);
  console.log(`stored after both tabs: ${gespeichert.join(', ')}`);
  for (const n of ['TABA', 'TABB', 'TABC']) assert.ok(gespeichert.includes(n), `${n} is in the stored table`);
  await neu.close();
});
