// The page side of GraphKit's browser backend (graphkit/backends/web): paints the shown page onto
// the canvas through the palette, at most once per animation frame and only when it changed;
// keeps keyboard and mouse events until the program's next input reading takes them; shows the
// program's end. Loaded before the program's own script, which finds it as Module.gkPage.
//
// Page parameters: clock=MS fixes the clock that SeedRandomFromClock reads (for tests, like the
// player's `clock`).
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  let fixedClock = params.has("clock") ? Number(params.get("clock")) : -1;
  const screen = document.getElementById("screen");
  const glScreen = document.getElementById("glscreen");
  const caption = document.getElementById("caption");
  const status = document.getElementById("status");
  const restart = document.getElementById("restart");
  const consoleText = document.getElementById("console-text");
  const consoleLine = document.getElementById("console-line");
  const consoleLines = [];
  const context = screen.getContext("2d");
  const image = context.createImageData(800, 600);
  const pixels = new Uint32Array(image.data.buffer);
  const palette = new Uint32Array(256);
  const events = [];
  let heap = null;
  let shown = { page: 0, version: -1, gl: false };
  let paintedVersion = -1;

  // What tests read: the program's state and the count of paints.
  const state = {
    open: false, ended: false, idle: false, asking: false, frames: 0, readings: 0,
    paints: 0, firstPicture: null, shownVersion: -1, paintedVersion: -1,
  };

  function paint() {
    requestAnimationFrame(paint);
    if (heap === null || shown.gl || shown.version === paintedVersion) return;
    const bytes = heap();
    const page = shown.page;
    for (let i = 0; i < 800 * 600; ++i) pixels[i] = palette[bytes[page + i]];
    context.putImageData(image, 0, 0);
    paintedVersion = shown.version;
    state.paintedVersion = paintedVersion;
    state.paints += 1;
    if (state.firstPicture === null) state.firstPicture = performance.now();
  }
  requestAnimationFrame(paint);

  function push(event) {
    events.push(event);
    state.idle = false;
  }

  // Keys go to the program wherever they are typed but on the console line; the browser keeps
  // none of them.
  const forProgram = (e) => e.target !== consoleLine;
  document.addEventListener("keydown", (e) => {
    if (!forProgram(e)) return;
    push({ kind: 1, key: e.key, code: e.code, ctrl: e.ctrlKey, alt: e.altKey });
    e.preventDefault();
  });
  document.addEventListener("keyup", (e) => {
    if (!forProgram(e)) return;
    push({ kind: 2, key: e.key, code: e.code });
    e.preventDefault();
  });
  window.addEventListener("blur", () => push({ kind: 4 }));

  // The mouse in canvas pixels, however large the canvas is drawn.
  function mouse(e) {
    const box = e.currentTarget.getBoundingClientRect();
    push({
      kind: 3,
      x: Math.floor(((e.clientX - box.left) * 800) / box.width),
      y: Math.floor(((e.clientY - box.top) * 600) / box.height),
      buttons: e.buttons, shift: e.shiftKey, ctrl: e.ctrlKey,
    });
  }
  for (const canvas of [screen, glScreen]) {
    canvas.addEventListener("pointermove", mouse);
    canvas.addEventListener("pointerdown", (e) => {
      document.activeElement?.blur?.();
      canvas.setPointerCapture(e.pointerId);
      mouse(e);
    });
    canvas.addEventListener("pointerup", mouse);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  }
  restart.addEventListener("click", () => location.reload());

  // The console: Enter gives the line typed to the program, echoed as a terminal does.
  consoleLine.addEventListener("keydown", (e) => {
    if (e.key !== "Enter") return;
    consoleLines.push(consoleLine.value);
    consoleText.textContent += consoleLine.value + "\n";
    consoleLine.value = "";
    state.asking = false;
    consoleLine.blur();  // the keys go to the program again
    e.preventDefault();
  });

  window.Module = {
    canvas: glScreen,
    print: (line) => console.log(line),
    // Emscripten's own notes start with "WARNING:"; anything else on stderr is an error.
    printErr: (line) => (line.startsWith("WARNING: ") ? console.warn(line) : console.error(line)),
    gkPage: {
      state,
      clock: () => fixedClock,
      setClock(ms) { fixedClock = ms; },  // for tests, like the player's `clock`
      open(title, rgb, heapView) {
        document.title = title;
        caption.textContent = title;
        for (let i = 0; i < 256; ++i)
          palette[i] = (0xff000000 | (rgb[3 * i + 2] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i]) >>> 0;
        heap = heapView;
        state.open = true;
        status.textContent = "running";
        screen.classList.remove("closed");
      },
      close() {
        state.open = false;
        screen.classList.add("closed");
      },
      ended() {
        state.ended = true;
        status.textContent = "program ended";
        restart.hidden = false;
      },
      show(page, version, gl) {
        shown = { page, version, gl };
        state.shownVersion = version;
        glScreen.hidden = !gl;
        screen.hidden = gl;
      },
      idle() { if (events.length === 0) state.idle = true; },
      counts(frames, readings) {
        state.frames = frames;
        state.readings = readings;
        // An OpenGL frame shows when the program yields, which it does now.
        if (shown.gl && frames > 0 && state.firstPicture === null) state.firstPicture = performance.now();
      },
      consoleWrite(text) { consoleText.textContent += text; },
      consoleAsk() {
        state.asking = consoleLines.length === 0;
        status.textContent = "the program asks on the console line";
        consoleLine.focus();
      },
      consoleTake: () => consoleLines.shift(),
      takeEvent: () => events.shift(),
      eventsWaiting: () => events.length,
    },
  };
})();
