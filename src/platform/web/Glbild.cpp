// The page's own WebGL present of the 16-bit frame. Its state lives with the
// page (Module.glbild: the context, the texture, whether the context is
// lost), since the browser may take the context away and give it back
// between any two frames; the texture then is made anew and filled with the
// whole next frame.
#include "platform/web/Glbild.h"

#include <emscripten.h>

#include "platform/Bildschirm.h"

// clang-format off
EM_JS(int, quorvane_glbild_anlegen, (), {
  var c = Module['canvas'];
  var gl = null;
  try {
    gl = c.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
                                 premultipliedAlpha: false, preserveDrawingBuffer: false });
  } catch (e) {
    gl = null;
  }
  if (!gl) return 0;
  var g = { gl: gl, verloren: false, kaputt: false, ganz: true, teile: null };
  // The shaders, the quad and the texture, for a new context and for one
  // the browser gives back.
  g.aufbauen = function() {
    var shader = function(art, text) {
      var s = gl.createShader(art);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    };
    var p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER,
      'attribute vec2 ecke; varying vec2 stelle;' +
      'void main() { stelle = vec2(ecke.x + 1.0, 1.0 - ecke.y) * 0.5; gl_Position = vec4(ecke, 0.0, 1.0); }'));
    // Where the fragment shader has high precision the texture coordinate
    // picks the right texel also at several thousand pixels across.
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, ['#ifdef GL_FRAGMENT_PRECISION_HIGH', 'precision highp float;',
      '#else', 'precision mediump float;', '#endif',
      'uniform sampler2D bild; varying vec2 stelle; void main() { gl_FragColor = texture2D(bild, stelle); }'].join('\n')));
    gl.bindAttribLocation(p, 0, 'ecke');
    gl.linkProgram(p);
    var ecken = gl.createBuffer();
    var t = gl.createTexture();
    g.teile = [p, ecken, t];
    if (!gl.getProgramParameter(p, gl.LINK_STATUS)) return false;
    gl.useProgram(p);
    gl.bindBuffer(gl.ARRAY_BUFFER, ecken);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, t);
    // 640 x 480 is no power of two: WebGL 1 samples it only clamped, without mipmaps.
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, 640, 480, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, null);
    gl.uniform1i(gl.getUniformLocation(p, 'bild'), 0);
    gl.clearColor(0, 0, 0, 1);
    g.ganz = true;
    g.verloren = false;
    return gl.getError() === gl.NO_ERROR;
  };
  g.freigeben = function() {
    if (g.teile && !gl.isContextLost()) {
      gl.deleteProgram(g.teile[0]);
      gl.deleteBuffer(g.teile[1]);
      gl.deleteTexture(g.teile[2]);
    }
    g.teile = null;
  };
  // The browser may take the context away (a GPU reset, too many contexts):
  // it is asked to give it back, and then built anew.
  if (!c.quorvaneGlbild) {
    c.quorvaneGlbild = true;
    c.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();
      if (Module['glbild']) Module['glbild'].verloren = true;
    }, false);
    c.addEventListener('webglcontextrestored', function() {
      var h = Module['glbild'];
      if (h && !h.aufbauen()) h.kaputt = true;
    }, false);
  }
  if (!g.aufbauen()) {
    g.freigeben();
    return 0;
  }
  Module['glbild'] = g;
  return 1;
});
EM_JS(int, quorvane_glbild_zeigen, (const uint16_t* pixel, int abstand, int von, int bis, int x, int y, int w, int h), {
  var g = Module['glbild'];
  if (!g || g.kaputt) return 0;
  if (g.verloren) return 1;
  if (g.ganz) {
    von = 0;
    bis = 480;
  }
  if (von >= bis) return 1;
  var gl = g.gl;
  var q = pixel >> 1;
  if (abstand === 640) {
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, von, 640, bis - von, gl.RGB, gl.UNSIGNED_SHORT_5_6_5,
                     HEAPU16.subarray(q + von * 640, q + bis * 640));
  } else {
    for (var z = von; z < bis; ++z)
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, z, 640, 1, gl.RGB, gl.UNSIGNED_SHORT_5_6_5,
                       HEAPU16.subarray(q + z * abstand, q + z * abstand + 640));
  }
  g.ganz = false;
  var hoehe = gl.drawingBufferHeight;
  gl.viewport(0, 0, gl.drawingBufferWidth, hoehe);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.viewport(x, hoehe - y - h, w, h);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  return 1;
});
EM_JS(void, quorvane_glbild_freigeben, (), {
  var g = Module['glbild'];
  Module['glbild'] = null;
  if (g) g.freigeben();
});
// clang-format on

namespace win::web {

bool GlbildAnlegen() { return quorvane_glbild_anlegen() != 0; }

bool GlbildZeigen(const uint16_t* pixel, int32_t abstand, int32_t von, int32_t bis, const SDL_Rect& ziel) {
  if (von < 0 || bis > BildHoehe) return false;
  return quorvane_glbild_zeigen(pixel, abstand, von, bis, ziel.x, ziel.y, ziel.w, ziel.h) != 0;
}

void GlbildFreigeben() { quorvane_glbild_freigeben(); }

}  // namespace win::web
