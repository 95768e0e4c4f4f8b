// The page side of GraphKit's browser backend (graphkit/backends/web), found by the program as
// Module.gkPage; then the program's own script, loaded by this one. The program's name is the
// body's data-program.
//
// Page parameters: clock=MS fixes the clock that SeedRandomFromClock reads (for tests, like the
// player's `clock`); play=URL plays the recorded run at URL (page/play.js), and playchosen the
// run the visitor chose on the page before it loaded again; glbatch=0 draws OpenGL's immediate mode piece by piece, as the emulation
// does on its own (to measure what gl_batch.js gains).
"use strict";
(function () {
  const program = document.body.dataset.program;
  const params = new URLSearchParams(location.search);
  let fixedClock = params.has("clock") ? Number(params.get("clock")) : -1;
  const status = document.getElementById("status");
  const restart = document.getElementById("restart");
  const { screen } = GK.screen;
  const playWaitMs = 17;  // a display frame

  // What tests read: the program's state and the screen's counts.
  const state = {
    open: false, ended: false, idle: false, frames: 0, readings: 0,
    waiting: false,  // the program sleeps until input arrives
    played: false,  // a recorded run played to its last line
    accepted: 0,  // input events the program was given
    get asking() { return GK.console.asking(); },
    get paints() { return GK.screen.stats.paints; },
    get firstPicture() { return GK.screen.stats.firstPicture; },
    get shownVersion() { return GK.screen.stats.shownVersion; },
    get paintedVersion() { return GK.screen.stats.paintedVersion; },
  };
  GK.events.onPush(() => {
    state.idle = false;
    state.accepted += 1;
  });
  restart.addEventListener("click", () => location.reload());

  // "save this run": the run so far as a player script, as the program wrote it down.
  const script = [];  // the bytes of the lines the program wrote down, then the script's ending
  let ending = "";
  const saveRun = document.getElementById("save-run");
  let saveUrl = null;
  saveRun.addEventListener("click", () => {
    if (saveUrl) URL.revokeObjectURL(saveUrl);
    saveUrl = URL.createObjectURL(new Blob([...script, ending], { type: "text/plain" }));
    saveRun.href = saveUrl;
  });
  // A saved run chosen here plays in the page started afresh.
  document.getElementById("play-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    sessionStorage.setItem("gk-play", await file.text());
    location.search = "?playchosen";
  });
  const playedText = "played the saved run to its end; the program takes your input again";
  function played() {
    state.played = true;
    status.textContent = playedText;
    if (state.open) GK.events.accept(true);
  }

  function failed(message) {
    status.textContent = message;
    status.classList.add("failed");
  }
  if (location.protocol === "file:") {
    failed("This page cannot run from a file: its program must be served over http. Serve the " +
           "site's folder (./run web, or python3 -m http.server in that folder) and open the " +
           "address it prints.");
    return;
  }

  // The program's WebAssembly, fetched once whatever type the server gives it.
  async function instantiate(imports, done) {
    try {
      if (params.get("glbatch") !== "0") GK.glBatch.wrap(imports.env);
      const response = await fetch(`${program}.wasm`);
      if (!response.ok) throw new Error(`${program}.wasm: ${response.status} ${response.statusText}`);
      const streaming = (response.headers.get("Content-Type") || "").startsWith("application/wasm");
      const result = streaming ? await WebAssembly.instantiateStreaming(response, imports)
                               : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
      done(result.instance, result.module);
    } catch (e) {
      failed(`the program could not be loaded: ${e.message}`);
      console.error(e);
    }
  }

  window.Module = {
    canvas: GK.screen.glScreen,
    // Emscripten's SDL layer would listen to the whole document's keys and cancel them; the page
    // gives the program its keys itself, so SDL listens to an element that never has any.
    keyboardListeningElement: document.createElement("div"),
    instantiateWasm(imports, done) {
      instantiate(imports, done);
      return {};
    },
    print: (line) => GK.console.write(`${line}\n`),
    // Emscripten's note that OpenGL is emulated is expected; anything else on stderr is an error.
    printErr: (line) => {
      if (!line.startsWith("WARNING: using emscripten GL")) console.error(line);
    },
    gkPage: {
      state,
      clock: () => fixedClock,
      setClock(ms) { fixedClock = ms; },  // for tests, like the player's `clock`
      open(title, rgb, heapView) {
        GK.screen.open(rgb, heapView);
        document.getElementById("caption").textContent = title;
        state.open = true;
        status.textContent = GK.play.playing() ? "playing a saved run" : state.played ? playedText : "running";
        GK.events.accept(!GK.play.playing());
        GK.screen.fit();
        if (!document.activeElement || document.activeElement === document.body)
          GK.screen.canvas().focus({ preventScroll: true });
      },
      close() {
        state.open = false;
        GK.events.accept(false);
        GK.screen.close();
      },
      ended() {
        state.ended = true;
        GK.events.accept(false);
        status.textContent = "program ended";
        restart.hidden = false;
        GK.screen.fit();
      },
      show: (page, version, gl) => GK.screen.show(page, version, gl),
      idle() { if (GK.events.waiting() === 0) state.idle = true; },
      counts(frames, readings) {
        state.frames = frames;
        state.readings = readings;
        // An OpenGL frame shows when the program yields, which it does now.
        if (!screen.hidden || frames === 0 || GK.screen.stats.firstPicture !== null) return;
        GK.screen.stats.firstPicture = performance.now();
      },
      // A wait for input alone would never end while a saved run plays (the visitor's input is
      // not taken then, and the run acts at readings): it lasts a display frame at most.
      async wait(ms) {
        if (ms >= 0 || GK.play.playing()) return GK.events.wait(ms >= 0 ? ms : playWaitMs);
        state.waiting = true;
        await GK.events.wait(-1);
        state.waiting = false;
      },
      glDraw: (on) => GK.glBatch.setDrawing(on),
      expectPaint: () => GK.screen.expectPaint(),
      yieldNow: () => GK.screen.yieldNow(),
      paintDue: (lead) => GK.screen.paintDue(lead),
      consoleWrite: (text) => GK.console.write(text),
      consoleAsk() {
        GK.console.ask();
        status.textContent = "the program asks on the console line";
      },
      consoleTake: () => GK.console.take(),
      takeEvent: () => GK.events.take(),
      dropEvents: () => GK.events.drop(),
      record(lines, end) {
        if (lines.length > 0) script.push(lines);
        ending = end;
      },
      playTake: (reading) => GK.play.take(reading),
      eventsWaiting: () => GK.events.waiting(),
    },
  };
  GK.screen.fit();
  function startProgram() {
    const tag = document.createElement("script");
    tag.src = `${program}.js`;
    tag.onerror = () => failed(`the program could not be loaded (${program}.js)`);
    document.body.appendChild(tag);
  }
  // A run to play is loaded first: its clock lines act before the program starts.
  async function playFirst() {
    let text;
    if (params.has("playchosen")) {
      text = sessionStorage.getItem("gk-play");
      if (text === null) throw new Error("no saved run was chosen");
    } else {
      const response = await fetch(params.get("play"));
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      text = await response.text();
    }
    GK.play.load(text, played);
  }
  if (params.has("play") || params.has("playchosen")) {
    playFirst().then(startProgram, (e) => failed(`the saved run cannot be played: ${e.message}`));
  } else {
    startProgram();
  }
})();
