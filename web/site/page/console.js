// The program's console beside the canvas: what the program writes, and the line where the
// visitor answers its question. The line is enabled only while the program asks; Enter gives
// it to the program, echoed as a terminal does, and the keys go back to the canvas.
"use strict";
window.GK = window.GK || {};
GK.console = (function () {
  const text = document.getElementById("console-text");
  const line = document.getElementById("console-line");
  const lines = [];
  let asking = false;
  line.disabled = true;

  line.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || !asking) return;
    lines.push(line.value);
    text.textContent += line.value + "\n";
    text.scrollTop = text.scrollHeight;
    line.value = "";
    asking = false;
    line.disabled = true;
    e.preventDefault();
    GK.screen.canvas().focus({ preventScroll: true });  // the keys go to the program again
    GK.events.wakeUp();
  });

  return {
    asking: () => asking,
    write(s) {
      text.textContent += s;
      text.scrollTop = text.scrollHeight;
    },
    ask() {
      if (lines.length > 0) return;
      asking = true;
      line.disabled = false;
      line.focus({ preventScroll: true });
    },
    take: () => lines.shift(),
    // A line answered for the visitor (a recorded run played back), echoed as if typed.
    answer(s) {
      lines.push(s);
      text.textContent += s + "\n";
      text.scrollTop = text.scrollHeight;
      if (asking) {
        asking = false;
        line.disabled = true;
        GK.events.wakeUp();
      }
    },
  };
})();
