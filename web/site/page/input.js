// The keyboard and the pointer in the page, as events for the program. Keys go to the program
// only while its canvas (or the page's body) has the focus and the program runs; Tab always
// moves the focus, and once the program ends the page's keys work as on any page. Mouse, pen and
// finger all act on the canvas as the mouse; with the right-button toggle on, a press is the
// right button's.
"use strict";
window.GK = window.GK || {};
GK.input = (function () {
  const { screen, glScreen } = GK.screen;
  const canvases = [screen, glScreen];
  let rightButton = false;

  const forProgram = (e) =>
    GK.events.accepting() && (canvases.includes(e.target) || e.target === document.body) &&
    e.key !== "Tab";
  document.addEventListener("keydown", (e) => {
    if (!forProgram(e)) return;
    GK.events.push({ kind: 1, key: e.key, code: e.code, ctrl: e.ctrlKey, alt: e.altKey });
    e.preventDefault();
  });
  document.addEventListener("keyup", (e) => {
    if (!forProgram(e)) return;
    GK.events.push({ kind: 2, key: e.key, code: e.code });
    e.preventDefault();
  });
  // Keys held when the keyboard goes elsewhere are let go.
  const letGo = () => GK.events.push({ kind: 4 });
  window.addEventListener("blur", letGo);
  for (const canvas of canvases) canvas.addEventListener("blur", letGo);

  // The pointer in canvas pixels, however large the canvas is drawn.
  function mouse(e, buttons) {
    const box = e.currentTarget.getBoundingClientRect();
    let b = buttons === undefined ? e.buttons : buttons;
    if (rightButton && (b & 1)) b = (b & ~1) | 2;
    GK.events.push({
      kind: 3,
      x: Math.floor(((e.clientX - box.left) * 800) / box.width),
      y: Math.floor(((e.clientY - box.top) * 600) / box.height),
      buttons: b, shift: e.shiftKey, ctrl: e.ctrlKey,
    });
  }
  for (const canvas of canvases) {
    canvas.addEventListener("pointermove", (e) => mouse(e));
    canvas.addEventListener("pointerdown", (e) => {
      canvas.focus({ preventScroll: true });
      canvas.setPointerCapture(e.pointerId);
      mouse(e);
      e.preventDefault();
    });
    canvas.addEventListener("pointerup", (e) => mouse(e));
    // The browser took the touch over (a gesture, a palm): every button is up.
    canvas.addEventListener("pointercancel", (e) => mouse(e, 0));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  }

  return {
    setRightButton(on) { rightButton = on; },
    // A key pressed or let go by other means than the keyboard (the on-screen keys).
    press(key, code) { GK.events.push({ kind: 1, key, code, ctrl: false, alt: false }); },
    release(key, code) { GK.events.push({ kind: 2, key, code }); },
  };
})();
