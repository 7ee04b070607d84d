// The page's service worker: keeps every file of one build in one cache
// named by the build's version (web/packe.mjs writes both in), and answers
// from it, so that the game starts offline after the first visit. A new
// build is a new cache, filled completely before it is taken into use; the
// old one is deleted then. A page is served by one version, never a mix.
'use strict';
var VERSION = 'VERSION';
var DATEIEN = ['DATEIEN'];
var CACHE = 'quorvane-' + VERSION;
// Only the program this browser loads: the SIMD build or the plain one; and
// only the pictures of the page's language (dienst.js?sprache=NAME, as the
// page registers it). Another language's come into the cache when the page
// first loads them.
importScripts('merkmale.js');
var SPRACHE = new URL(location.href).searchParams.get('sprache') || 'de';
var ALLE = DATEIEN;
DATEIEN = DATEIEN.filter(function (n) {
  if (/^bilder\//.test(n)) return n === 'bilder/' + SPRACHE + '.pak.gz';
  return self.quorvaneSimd ? !/^quorvane\.(wasm|js)\.gz$/.test(n) : !/^simd\//.test(n);
});

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    // From the browser's cache where the page has just loaded them (a
    // server's "not modified" confirms them), from the server otherwise.
    return c.addAll(DATEIEN.map(function (n) { return new Request(n, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (namen) {
    return Promise.all(namen.filter(function (n) { return n.indexOf('quorvane-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  var frage = e.request;
  if (frage.method !== 'GET' || new URL(frage.url).origin !== location.origin) return;
  var seite = frage.mode === 'navigate';
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(seite ? './' : frage, { ignoreSearch: seite }).then(function (r) {
      if (r) return r;
      var name = new URL(frage.url).pathname.slice(new URL(self.registration.scope).pathname.length);
      if (!/^bilder\//.test(name) || ALLE.indexOf(name) < 0) return fetch(frage);
      return fetch(frage).then(function (antwort) {
        if (antwort.ok) c.put(frage, antwort.clone());
        return antwort;
      });
    });
  }));
});
