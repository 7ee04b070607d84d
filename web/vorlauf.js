// Runs inside the program before it starts: mounts the browser's storage
// (IndexedDB) where the game keeps hiscore.dat and holds the start back until
// the stored files have been read in. Without storage (blocked, private
// mode) the game starts all the same; its first write then reports the
// failure.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/spielstand');
  FS.mount(IDBFS, {}, '/spielstand');
  addRunDependency('spielstand');
  var fertig = function (fehler) {
    if (fehler) console.warn('Quorvane: storage unavailable', fehler);
    Module['speicherFehler'] = fehler ? String(fehler) : '';
    removeRunDependency('spielstand');
  };
  try {
    FS.syncfs(true, fertig);
  } catch (e) {
    fertig(e);
  }
});
