// The replay tools under node: SDL's browser back end asks the navigator
// for game controllers, which node (before version 21) does not have.
if (typeof navigator === 'undefined') globalThis.navigator = {};
// Its sounds are on the disk from the start.
Module['klaengeBereit'] = true;
