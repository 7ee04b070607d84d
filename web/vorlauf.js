// Runs inside the program before it starts: mounts the browser's storage
// (IndexedDB) where the game keeps hiscore.dat and holds the start back until
// the stored files have been read in. Without storage (blocked, private
// mode, no answer within a few seconds) the folder stays in memory and the
// game starts all the same; its first write then reports the failure.
// A page that brings the sounds later says so (klaengeBereit false until then).
if (Module['klaengeBereit'] === undefined) Module['klaengeBereit'] = true;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/spielstand');
  var offen = true;
  var fertig = function (fehler) {
    if (!offen) return;
    offen = false;
    if (fehler) console.warn('quorvane: kein Speicher:', String(fehler));
    Module['speicherFehler'] = fehler ? String(fehler) : '';
    removeRunDependency('spielstand');
  };
  addRunDependency('spielstand');
  var idb = null;
  try { idb = window.indexedDB; } catch (e) { idb = null; }
  if (!idb) {
    fertig('no IndexedDB in this browser');
    return;
  }
  FS.mount(IDBFS, {}, '/spielstand');
  setTimeout(function () { fertig('IndexedDB did not answer'); }, 5000);
  try {
    FS.syncfs(true, fertig);
  } catch (e) {
    fertig(e);
  }
});
