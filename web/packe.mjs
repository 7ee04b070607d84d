// Packs the page (run by the build after the program and the synthesiser):
//   node web/packe.mjs AUSGABE KLAENGE_BAU WERKZEUG_BAU
// - the page's own files from web/, the program's JavaScript and wasm gzipped
//   beside them (the page unpacks them itself, so any static server will do);
// - the synthesiser (KLAENGE_BAU/quorvane_klaenge.js) for the page's worker,
//   after running it here: every sound it writes byte for byte as the
//   desktop build's (WERKZEUG_BAU/sound) is made in the page, any other comes
//   along gzipped in klang/ (klaenge.json lists them, with every file's hash);
// - the icons, favicon.ico, the web app manifest, and the service worker,
//   whose cache is named by a hash over every file it keeps.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [aus, klangBau, werkzeug] = process.argv.slice(2);
const web = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const sha256 = (b) => crypto.createHash('sha256').update(b).digest('hex');
const gzip = (b) => zlib.gzipSync(b, { level: 9 });
const schreibe = (name, inhalt) => {
  fs.mkdirSync(path.dirname(path.join(aus, name)), { recursive: true });
  fs.writeFileSync(path.join(aus, name), inhalt);
};

// Leftovers of earlier builds that the page no longer loads.
for (const alt of ['quorvane.data', 'quorvane.data.gz']) fs.rmSync(path.join(aus, alt), { force: true });
fs.rmSync(path.join(aus, 'klang'), { recursive: true, force: true });
fs.rmSync(path.join(aus, 'bilder'), { recursive: true, force: true });

for (const f of ['index.html', 'seite.css', 'seite.js', 'sprache.js', 'merkmale.js', 'klangarbeit.js', 'beruehrung.js', 'beruehrung.css']) fs.copyFileSync(path.join(web, f), path.join(aus, f));

// The program, plain and (in simd/) for browsers with SIMD and bulk memory:
// the wasm and the JavaScript gzipped (both stay plain beside it for servers
// that compress by themselves).
for (const f of ['quorvane.wasm', 'quorvane.js', 'simd/quorvane.wasm', 'simd/quorvane.js']) {
  schreibe(f + '.gz', gzip(fs.readFileSync(path.join(aus, f))));
}

// The synthesiser run here as the page's worker runs it.
async function synthetisiere() {
  const js = path.join(klangBau, 'quorvane_klaenge.js');
  const Module = {
    arguments: ['/klang'],
    wasmBinary: fs.readFileSync(js.replace(/\.js$/, '.wasm')),
    print: () => {},
    printErr: (t) => console.warn(t),
  };
  const fertig = new Promise((gut, schlecht) => {
    Module.preRun = [() => Module.FS.mkdir('/klang')];
    Module.postRun = [() => {
      const dateien = {};
      for (const n of Module.FS.readdir('/klang')) {
        if (n !== '.' && n !== '..') dateien[n] = Buffer.from(Module.FS.readFile('/klang/' + n));
      }
      gut(dateien);
    }];
    Module.onAbort = schlecht;
  });
  // As in the worker: the program's script sees the Module prepared here.
  new Function('Module', 'require', '__dirname', fs.readFileSync(js, 'utf8'))(Module, require, path.dirname(js));
  return fertig;
}

const gemacht = await synthetisiere();
const desktop = path.join(werkzeug, 'sound');
const klaenge = { synthetisiert: [], beigelegt: [], sha256: {} };
for (const name of fs.readdirSync(desktop).filter((n) => n.endsWith('.wav')).sort()) {
  const soll = fs.readFileSync(path.join(desktop, name));
  klaenge.sha256[name] = sha256(soll);
  if (gemacht[name] && gemacht[name].equals(soll)) {
    klaenge.synthetisiert.push(name);
  } else {
    klaenge.beigelegt.push(name);
    schreibe('klang/' + name + '.gz', gzip(soll));
  }
}
if (klaenge.synthetisiert.length === 0) throw new Error('the synthesiser in the page makes none of the sounds');
schreibe('klaenge.json', JSON.stringify(klaenge, null, 1) + '\n');
for (const f of ['quorvane_klaenge.js', 'quorvane_klaenge.wasm']) schreibe(f + '.gz', gzip(fs.readFileSync(path.join(klangBau, f))));
console.log(`sounds made in the page: ${klaenge.synthetisiert.join(' ')}; packed: ${klaenge.beigelegt.join(' ') || 'none'}`);

// The English twins of the pictures with words, for an English visit alone
// (the program embeds the German set): each as its difference (XOR) from the
// German picture of the same name and size, which the program applies
// (src/platform/Bitmaps.cpp), all in one packed file that web/sprache.js
// unpacks into the program's /bilder/en: for each the name's length (u32
// LE), the name, the bytes' length and the bytes.
for (const sprache of ['en']) {
  const teile = [];
  const u32 = (n) => { const b = Buffer.alloc(4); b.writeUInt32LE(n); return b; };
  for (const name of fs.readdirSync(path.join(werkzeug, 'bilder', sprache)).filter((n) => n.endsWith('.bmp')).sort()) {
    const zwilling = fs.readFileSync(path.join(werkzeug, 'bilder', sprache, name));
    const de = fs.readFileSync(path.join(werkzeug, 'bilder', name));
    if (de.length !== zwilling.length) throw new Error(`${sprache}/${name} is not the size of ${name}`);
    for (let i = 0; i < zwilling.length; ++i) zwilling[i] ^= de[i];
    const kurz = Buffer.from(name.toLowerCase() + '.xor');
    teile.push(u32(kurz.length), kurz, u32(zwilling.length), zwilling);
  }
  if (teile.length === 0) throw new Error(`no pictures in bilder/${sprache}`);
  schreibe(`bilder/${sprache}.pak.gz`, gzip(Buffer.concat(teile)));
  console.log(`pictures of ${sprache}: ${teile.length / 4} twins, ${fs.statSync(path.join(aus, 'bilder', sprache + '.pak.gz')).size} bytes packed`);
}

// The icons and the favicon (PNG images in an ICO file, as every browser reads them).
const icons = {};
for (const g of [16, 32, 48, 64, 128, 256]) {
  icons[g] = fs.readFileSync(path.join(werkzeug, 'bilder', 'icons', `quorvane-${g}.png`));
  if (g >= 48) schreibe(`icons/quorvane-${g}.png`, icons[g]);
}
const ico = [16, 32, 48];
const kopf = Buffer.alloc(6 + 16 * ico.length);
kopf.writeUInt16LE(0, 0);
kopf.writeUInt16LE(1, 2);
kopf.writeUInt16LE(ico.length, 4);
let stelle = kopf.length;
ico.forEach((g, i) => {
  const e = 6 + 16 * i;
  kopf[e] = g;
  kopf[e + 1] = g;
  kopf.writeUInt16LE(1, e + 4);   // planes
  kopf.writeUInt16LE(32, e + 6);  // bits per pixel
  kopf.writeUInt32LE(icons[g].length, e + 8);
  kopf.writeUInt32LE(stelle, e + 12);
  stelle += icons[g].length;
});
schreibe('favicon.ico', Buffer.concat([kopf, ...ico.map((g) => icons[g])]));

schreibe('quorvane.webmanifest', JSON.stringify({
  name: 'Quorvane',
  short_name: 'Quorvane',
  lang: 'de',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'landscape',
  background_color: '#000000',
  theme_color: '#070a1c',
  icons: [48, 64, 128, 256].map((g) => ({ src: `icons/quorvane-${g}.png`, sizes: `${g}x${g}`, type: 'image/png' })),
}, null, 1) + '\n');

// Everything the page loads, for the service worker to keep: its cache's
// name is the hash over all of it, so a new build is a new cache, taken
// into use as a whole.
const bestand = [];
const sammle = (ordner) => {
  for (const e of fs.readdirSync(path.join(aus, ordner), { withFileTypes: true })) {
    const name = ordner ? ordner + '/' + e.name : e.name;
    if (e.isDirectory()) sammle(name);
    else if (name !== 'dienst.js' && !fs.existsSync(path.join(aus, name + '.gz'))) bestand.push(name);
  }
};
sammle('');
bestand.sort();
const summe = crypto.createHash('sha256');
for (const n of bestand) summe.update(n + '\0').update(fs.readFileSync(path.join(aus, n)));
const version = summe.digest('hex').slice(0, 16);
const dienst = fs.readFileSync(path.join(web, 'dienst.js'), 'utf8')
  .replace("'VERSION'", JSON.stringify(version))
  .replace("['DATEIEN']", JSON.stringify(['./', ...bestand.filter((n) => n !== 'index.html')]));
schreibe('dienst.js', dienst);
console.log(`page version ${version}: ${bestand.length} files`);
