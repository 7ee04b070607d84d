// The page's worker that makes the game's sounds: the desktop build's own
// synthesiser, compiled for the browser, writes its WAV files into its memory
// and they go back to the page. The page sends the synthesiser's JavaScript
// (as a blob URL) and its wasm, both already unpacked.
'use strict';
self.onmessage = function (e) {
  self.Module = {
    arguments: ['/klang'],
    wasmBinary: e.data.wasm,
    print: function () {},
    printErr: function (t) { console.warn(t); },
    preRun: [function () { self.Module.FS.mkdir('/klang'); }],
    postRun: [function () {
      var FS = self.Module.FS, dateien = {}, puffer = [];
      FS.readdir('/klang').forEach(function (n) {
        if (n === '.' || n === '..') return;
        var b = FS.readFile('/klang/' + n);
        dateien[n] = b;
        puffer.push(b.buffer);
      });
      postMessage({ dateien: dateien }, puffer);
    }],
    onAbort: function (was) { postMessage({ fehler: String(was) }); }
  };
  importScripts(e.data.js);
};
