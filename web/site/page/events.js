// The page's input on its way to the program: events wait here, oldest first, until the
// program's next input reading takes them (graphkit/backends/web). Events are taken only while
// the program's window is open and no console question waits; a wait of the program ends as
// soon as one arrives.
"use strict";
window.GK = window.GK || {};
GK.events = (function () {
  const queue = [];
  let accepting = false;
  let wake = null;  // ends the program's current wait
  let onPush = () => {};

  function wakeUp() {
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }
  return {
    // Only while this is on do events reach the queue (the window open, the program running).
    accept(on) {
      accepting = on;
      if (!on) queue.length = 0;
    },
    accepting: () => accepting,
    onPush(f) { onPush = f; },
    push(event) {
      // While the program asks on its console line, what is typed or clicked elsewhere is not
      // kept for after the answer.
      if (!accepting || (GK.console && GK.console.asking())) return;
      queue.push(event);
      onPush();
      wakeUp();
    },
    take: () => queue.shift(),
    waiting: () => queue.length,
    drop() { queue.length = 0; },
    wakeUp,
    // Resolves when an event arrives (or wakeUp is called), or after ms; with ms below 0 only
    // then, and no timer runs meanwhile.
    wait(ms) {
      if (queue.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        const timer = ms < 0 ? null : setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => {
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
      });
    },
  };
})();
