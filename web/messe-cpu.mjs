// The page's share of the CPU, all of chromium's processes together (the
// browser, the renderer, the GPU and utility processes, as /proc counts
// their time), over 10 s in the menu and 10 s in a round (driving right,
// firing now and then), for each present path: the 2D canvas the page
// takes where WebGL draws in software, and WebGL asked for. Prints, never
// judges: web/pruefe.sh shows it in CI's output.
//   QUORVANE_WEB_URL=http://127.0.0.1:PORT/ node web/messe-cpu.mjs [seconds]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { warte, starteChromium, oeffne, klicke, umgebung } from './tests/werkzeug.mjs';

const SEKUNDEN = Number(process.argv[2]) || 10;
const TAKT = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' })) || 100;

// User and system time (in clock ticks) of every process under wurzel.
function zeiten(wurzel) {
  const eltern = new Map(), zeit = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try { stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1'); } catch { continue; }  // gone meanwhile
    const felder = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    eltern.set(Number(pid), Number(felder[1]));
    zeit.set(Number(pid), Number(felder[11]) + Number(felder[12]));
  }
  const imBaum = (pid) => { for (let p = pid; p > 1; p = eltern.get(p)) if (p === wurzel) return true; return false; };
  return new Map([...zeit].filter(([pid]) => imBaum(pid)));
}
// The share of one core the processes used over the seconds given.
async function anteil(wurzel, sekunden) {
  const vorher = zeiten(wurzel), t0 = process.hrtime.bigint();
  await warte(sekunden * 1000);
  const nachher = zeiten(wurzel), s = Number(process.hrtime.bigint() - t0) / 1e9;
  let ticks = 0;
  for (const [pid, t] of nachher) ticks += t - (vorher.get(pid) || 0);
  return (100 * ticks / TAKT / s).toFixed(1);
}

async function miss(webgl) {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-cpu-'));
  const browser = await starteChromium(profil);
  try {
    const wurzel = browser.process().pid;
    const seite = await oeffne({ in: browser, vorher: webgl ? umgebung({ QUORVANE_DARSTELLUNG: 'beschleunigt' }) : undefined });
    await seite.waitForFunction(() => window.quorvaneErstesBild !== undefined, { timeout: 20000 });
    // The context the picture goes through: SDL's 2D one, or the GL one.
    const weg = await seite.evaluate(() => String(((Module.SDL2 && Module.SDL2.ctx) || Module.ctx || {}).constructor.name));
    // The menu (the first click opens it and starts the sound), settled.
    await klicke(seite, 320, 300);
    await warte(2000);
    const menue = await anteil(wurzel, SEKUNDEN);
    await klicke(seite, 110, 205);  // START
    await warte(1500);
    await seite.keyboard.down('ArrowRight');
    let feuern = true;
    const schuesse = (async () => { while (feuern) { await seite.keyboard.press('y'); await warte(500); } })();
    const runde = await anteil(wurzel, SEKUNDEN);
    feuern = false;
    await schuesse;
    await seite.keyboard.up('ArrowRight');
    // The browser's WebGL (asked of a canvas of its own, after measuring).
    const renderer = await seite.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return 'none';
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    });
    const art = webgl ? `${weg}, WebGL asked for` : weg;
    console.log(`page CPU: menu ${menue} % of a core, round ${runde} % of a core (${art}; the browser's WebGL: ${renderer})`);
  } finally {
    await browser.close();
    fs.rmSync(profil, { recursive: true, force: true });
  }
}

for (const webgl of [false, true]) await miss(webgl);
