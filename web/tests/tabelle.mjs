// A stand-in for the world table's server, as far as the page sees it, on
// 127.0.0.1 (a port from 19000 on): the page under /spiel/, GET /api/status,
// POST /api/runden keeping every recording it receives, GET /aufnahmen/NAME
// for recordings the test puts there, and the table's page at /. It replays
// nothing (the real server is tested with the server).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const ARTEN = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.txt': 'text/plain' };

function antworte(res, status, art, inhalt) {
  const b = Buffer.from(inhalt);
  res.writeHead(status, { 'Content-Type': art, 'Content-Length': b.length });
  res.end(b);
}

export async function starteTabelle(seite) {
  const erhalten = [];
  const aufnahmen = new Map();
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const json = (status, o) => antworte(res, status, 'application/json', JSON.stringify(o));
    if (req.method === 'GET' && url.pathname === '/api/status') return json(200, { dienst: 'quorvane-rangliste', version: '1.0.0' });
    if (req.method === 'POST' && url.pathname === '/api/runden') {
      const teile = [];
      for await (const t of req) teile.push(t);
      const form = await new Response(Buffer.concat(teile), { headers: { 'content-type': req.headers['content-type'] || '' } })
        .formData().catch(() => null);
      const datei = form && form.get('aufnahme');
      if (!datei || typeof datei === 'string') return json(422, { fehler: 'keine Aufnahme' });
      erhalten.push({ text: await datei.text(), name: datei.name, art: req.headers['content-type'] });
      return json(201, { aufnahme: String(erhalten.length), runden: [] });
    }
    if (req.method !== 'GET') return json(405, { fehler: 'nicht erlaubt' });
    if (url.pathname === '/') return antworte(res, 200, ARTEN['.html'], '<!doctype html><title>Weltrangliste</title><h1>Weltrangliste</h1>');
    if (url.pathname.startsWith('/aufnahmen/') && aufnahmen.has(url.pathname.slice(11)))
      return antworte(res, 200, ARTEN['.txt'], aufnahmen.get(url.pathname.slice(11)));
    if (url.pathname.startsWith('/spiel/')) {
      const name = path.normalize(decodeURIComponent(url.pathname.slice(7)) || 'index.html');
      const datei = path.join(seite, name.endsWith('/') || name === '.' ? 'index.html' : name);
      if (datei.startsWith(seite + path.sep) && fs.existsSync(datei) && fs.statSync(datei).isFile())
        return antworte(res, 200, ARTEN[path.extname(datei)] || 'application/octet-stream', fs.readFileSync(datei));
    }
    return json(404, { fehler: 'nicht da' });
  });
  let port = 19000;
  for (;;) {
    const fehler = await new Promise((fertig) => {
      server.once('error', fertig);
      server.listen(port, '127.0.0.1', () => fertig(null));
    });
    if (!fehler) break;
    if (fehler.code !== 'EADDRINUSE' || ++port > 19999) throw fehler;
  }
  return {
    url: `http://127.0.0.1:${port}`,
    erhalten,
    aufnahmen,
    schliessen: () => new Promise((fertig) => server.close(fertig)),
  };
}
