// What this browser's WebAssembly can do, for the page and its service
// worker: quorvaneSimd is true where both SIMD (an i8x16.popcnt) and bulk
// memory (a memory.copy) validate, and the page then loads the build made
// with them (simd/); Safari before 16.4, say, gets the plain build.
'use strict';
self.quorvaneSimd = (function () {
  try {
    var simd = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11];
    var massen = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 1, 10, 14, 1, 12, 0, 65, 0, 65, 0, 65, 0,
      252, 10, 0, 0, 11];
    return WebAssembly.validate(new Uint8Array(simd)) && WebAssembly.validate(new Uint8Array(massen));
  } catch (e) {
    return false;
  }
})();
