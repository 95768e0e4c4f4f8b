// The program's window in the page: the shown page painted onto the canvas through the palette,
// only when the backend says its bytes changed, at the next animation frame; the OpenGL canvas
// when the program draws with OpenGL; and the canvas scaled to fit the screen.
"use strict";
window.GK = window.GK || {};
GK.screen = (function () {
  const screen = document.getElementById("screen");
  const glScreen = document.getElementById("glscreen");
  const context = screen.getContext("2d");
  const image = context.createImageData(800, 600);
  const pixels = new Uint32Array(image.data.buffer);
  const palette = new Uint32Array(256);
  let heap = null;
  let shown = { page: 0, version: -1, gl: false };
  let painted = -1;
  let paintRequested = false;
  const stats = { paints: 0, firstPicture: null, shownVersion: -1, paintedVersion: -1 };

  function paint() {
    paintRequested = false;
    if (heap === null || shown.gl || shown.version === painted) return;
    const bytes = heap();
    const page = shown.page;
    for (let i = 0; i < 800 * 600; ++i) pixels[i] = palette[bytes[page + i]];
    context.putImageData(image, 0, 0);
    painted = shown.version;
    stats.paintedVersion = painted;
    stats.paints += 1;
    if (stats.firstPicture === null) stats.firstPicture = performance.now();
  }

  // The largest whole factor at which the canvas fits the page (a smooth factor when even 1 does
  // not fit), with the controls in view: beside the canvas or under it, whichever lets the
  // canvas be larger.
  const stage = document.getElementById("stage");
  const frame = document.getElementById("window");
  const controls = document.getElementById("controls");
  function scaleFor(width, height) {
    const scale = Math.min(width / 800, height / 600);
    return scale >= 1 ? Math.floor(scale) : Math.max(scale, 0.2);
  }
  function fit() {
    const canvas = glScreen.hidden ? screen : glScreen;
    const box = stage.getBoundingClientRect();
    const width = document.documentElement.clientWidth - 2 * box.left;
    const height = window.innerHeight - (box.top + window.scrollY) - 8;
    const chromeWidth = frame.offsetWidth - canvas.offsetWidth;
    const chromeHeight = frame.offsetHeight - canvas.offsetHeight;
    stage.classList.remove("stacked");
    const beside = scaleFor(width - chromeWidth - controls.offsetWidth - 8, height - chromeHeight);
    stage.classList.add("stacked");
    const under = scaleFor(width - chromeWidth, height - chromeHeight - controls.offsetHeight);
    stage.classList.toggle("stacked", under > beside);
    const scale = Math.max(beside, under);
    for (const c of [screen, glScreen]) {
      c.style.width = `${Math.floor(800 * scale)}px`;
      c.style.height = `${Math.floor(600 * scale)}px`;
      c.classList.toggle("sharp", Number.isInteger(scale));
    }
  }
  window.addEventListener("resize", fit);

  // The browser's paints, for an OpenGL program's frames: whether the browser has painted since
  // the last frame drawn, when the page last got to paint (its animation frame's callback ran,
  // which may be well after the frame's own time when the browser is busy), and the time between
  // two frames, the shortest of the last ones seen (starting from 60 a second).
  let glPainted = true, lastPaint = null, lastFrameTime = null;
  const paintGaps = [1000 / 60];
  function expectPaint() {
    glPainted = false;
    requestAnimationFrame((time) => {
      if (lastFrameTime !== null && time > lastFrameTime) {
        paintGaps.push(time - lastFrameTime);
        if (paintGaps.length > 60) paintGaps.shift();
      }
      lastFrameTime = time;
      lastPaint = performance.now();
      glPainted = true;
    });
  }
  // The time from which a frame begun lead ms before the next paint would miss it: never while
  // the last frame drawn waits for its paint, now when no paint is known yet.
  function paintDue(lead) {
    if (!glPainted) return Infinity;
    if (lastPaint === null) return 0;
    return lastPaint + Math.max(Math.min(...paintGaps), 4) - lead;
  }
  // A yield to the browser of no set length: a message to the page itself, which the browser
  // takes after what waits (timers would add their own delays to a program that yields often).
  const channel = new MessageChannel();
  let resumeProgram = null;
  channel.port1.onmessage = () => {
    const resume = resumeProgram;
    resumeProgram = null;
    resume();
  };
  function yieldNow() {
    return new Promise((resolve) => {
      resumeProgram = resolve;
      channel.port2.postMessage(0);
    });
  }

  return {
    screen, glScreen, stats, fit, expectPaint, paintDue, yieldNow,
    canvas: () => (shown.gl ? glScreen : screen),
    open(rgb, heapView) {
      for (let i = 0; i < 256; ++i)
        palette[i] = (0xff000000 | (rgb[3 * i + 2] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i]) >>> 0;
      heap = heapView;
      screen.classList.remove("closed");
    },
    close() { screen.classList.add("closed"); },
    // What to show: the page at this address, painted anew when version moved; or the OpenGL
    // canvas. The focus follows the canvas shown.
    show(page, version, gl) {
      const switched = gl !== shown.gl;
      const hadFocus = document.activeElement === screen || document.activeElement === glScreen;
      shown = { page, version, gl };
      stats.shownVersion = version;
      if (switched) {
        glScreen.hidden = !gl;
        screen.hidden = gl;
        if (hadFocus) (gl ? glScreen : screen).focus({ preventScroll: true });
        fit();  // Emscripten sizes the OpenGL canvas anew when it makes its context
      }
      // Nothing is painted before the window opens (nor a frame asked for it meanwhile).
      if (heap !== null && !gl && version !== painted && !paintRequested) {
        paintRequested = true;
        requestAnimationFrame(paint);
      }
    },
  };
})();
