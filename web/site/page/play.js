// A recorded run played back in the canvas (the page opened with ?play=URL, or a saved run chosen
// on the page): the player script's lines act at the program's input readings as kitplay acts
// them. `polls 0` first holds until the first reading, `polls N` until N readings later; `clock`
// sets the page's clock, `console "LINE"` answers the console; keys, the close box, the mouse and
// held keys go to the program through the backend (graphkit/backends/web). While a run plays, the
// visitor's own input is not taken; once its last line acted, the program is the visitor's.
"use strict";
window.GK = window.GK || {};
GK.play = (function () {
  let actions = null;  // [{ at, kind, n, clock, console }], at: the reading (0: before the start)
  let next = 0;
  let onDone = () => {};

  function unquote(s, lineNumber) {
    const m = /^"((?:[^"\\]|\\.)*)"$/.exec(s);
    if (!m) throw new Error(`line ${lineNumber}: a quoted string was expected`);
    return m[1].replace(/\\(.)/g, "$1");
  }

  // The script's lines as actions; throws on a line a recorded run does not have.
  function parse(text) {
    const list = [];
    let at = 0;
    text.split("\n").forEach((raw, i) => {
      const line = raw.trim();
      if (line === "" || line.startsWith("#")) return;
      const [word, ...rest] = line.split(/\s+/);
      const numbers = rest.map(Number);
      const bad = () => new Error(`line ${i + 1}: "${line}" is not a line of a recorded run`);
      if (word !== "console" && numbers.some((v) => !Number.isInteger(v))) throw bad();
      switch (word) {
        case "polls":
          if (numbers.length !== 1 || numbers[0] < 0) throw bad();
          at = at === 0 ? Math.max(numbers[0], 1) : at + numbers[0];
          break;
        case "clock": list.push({ at, clock: numbers[0] }); break;
        case "console": list.push({ at, console: unquote(line.slice(7).trim(), i + 1) }); break;
        case "key":
          for (let k = 0; k < numbers.length; ++k) {
            if (numbers[k] === 0 && k + 1 < numbers.length) list.push({ at, kind: 6, n: [numbers[++k]] });
            else list.push({ at, kind: 1, n: [numbers[k]] });
          }
          break;
        case "close": list.push({ at, kind: 5, n: [] }); break;
        case "mouse":
          if (numbers.length !== 3) throw bad();
          list.push({ at, kind: 2, n: numbers });
          break;
        case "down": case "up":
          for (const vk of numbers) list.push({ at, kind: word === "down" ? 3 : 4, n: [vk] });
          break;
        case "end": break;
        default: throw bad();
      }
    });
    return list;
  }

  // The clock and console lines due now act here; the first action for the program is returned.
  function take(reading) {
    while (actions && next < actions.length && actions[next].at <= reading) {
      const a = actions[next++];
      if (a.clock !== undefined) Module.gkPage.setClock(a.clock);
      else if (a.console !== undefined) GK.console.answer(a.console);
      else return a;
    }
    if (actions && next === actions.length) {
      actions = null;
      onDone();
    }
    return null;
  }

  return {
    // Loads the script; the lines before its first reading act at once. Throws on a bad script.
    load(text, done) {
      actions = parse(text);
      next = 0;
      onDone = done;
      take(0);
    },
    playing: () => actions !== null,
    take,
  };
})();
