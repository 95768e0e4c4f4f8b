// OpenGL's immediate mode, as Emscripten's emulation gives it, draws each glBegin ... glEnd with
// a draw call of its own, and a program that draws thousands of short GL_LINES pieces a frame
// spends its time there (pipes_gl: one piece per pipe segment). This joins consecutive GL_LINES
// pieces into one: their vertices, each with the colour current when it was given, are kept
// until any other OpenGL call (or a swap) needs them drawn, then drawn in one glBegin ... glEnd,
// in the same order, so the picture is the same (in draws of kMaxVertices at most). It wraps the program's imports before the
// program starts; a program without glBegin is left alone.
//
// A frame the browser will not show is not drawn (setDrawing(false), from the backend, which
// knows which frame is the last before the browser's next paint): its calls that set state
// run as ever, those that draw (glClear, the lines kept, glDrawArrays, glDrawElements) do not.
"use strict";
window.GK = window.GK || {};
GK.glBatch = (function () {
  const GL_LINES = 1;
  // Vertices drawn at once at the most: the emulation's buffers hold 2 MB and 16-bit indexes.
  const kMaxVertices = 8192;
  let drawing = true;
  let flushKept = () => {};
  function setDrawing(on) {
    flushKept();  // what was kept belongs to the frame before
    drawing = on;
  }
  function wrap(env) {
    if (typeof env.glBegin !== "function") return;
    const real = {};
    for (const name of Object.keys(env)) if (typeof env[name] === "function") real[name] = env[name];
    let inLines = false;     // inside a glBegin(GL_LINES) that is being kept
    let color = [1, 1, 1];   // the current colour, as glColor3f set it (OpenGL starts at white)
    let colorKnown = true;   // false once another colour call set it
    const vertices = [];     // x, y, z, r, g, b of each vertex kept
    function flush() {
      if (vertices.length === 0) return;
      if (!drawing) {
        vertices.length = 0;
        return;
      }
      real.glBegin(GL_LINES);
      // Inside glBegin the emulation takes every vertex's attributes alike: a colour each.
      for (let i = 0; i < vertices.length; i += 6) {
        real.glColor3f(vertices[i + 3], vertices[i + 4], vertices[i + 5]);
        real.glVertex3f(vertices[i], vertices[i + 1], vertices[i + 2]);
      }
      real.glEnd();
      vertices.length = 0;
      real.glColor3f(color[0], color[1], color[2]);
    }
    // Every other OpenGL (and SDL OpenGL) call draws what is kept first.
    for (const name of Object.keys(real)) {
      if (!/^(gl[A-Z]|SDL_GL_|emscripten_gl|emscripten_webgl)/.test(name)) continue;
      env[name] = function (...args) {
        flush();
        if (/^glColor/.test(name)) colorKnown = false;
        return real[name](...args);
      };
    }
    for (const name of ["glClear", "glDrawArrays", "glDrawElements"]) {
      if (!real[name]) continue;
      env[name] = function (...args) {
        flush();
        if (drawing) real[name](...args);
      };
    }
    flushKept = flush;
    env.glBegin = (mode) => {
      if (mode === GL_LINES && colorKnown) {
        inLines = true;
        return;
      }
      flush();
      real.glBegin(mode);
    };
    env.glEnd = () => {
      if (!inLines) {
        real.glEnd();
        return;
      }
      inLines = false;
      if (vertices.length >= 6 * kMaxVertices) flush();
    };
    env.glVertex3f = (x, y, z) => {
      if (inLines) vertices.push(x, y, z, color[0], color[1], color[2]);
      else real.glVertex3f(x, y, z);
    };
    env.glColor3f = (r, g, b) => {
      color = [r, g, b];
      colorKnown = true;
      if (vertices.length === 0 && !inLines) real.glColor3f(r, g, b);
    };
  }
  return { wrap, setDrawing };
})();
