// On-screen keys for the keys the program reads, for touch screens: each presses its key while
// held, like the real key (a click from the keyboard presses and lets go). The right-button
// toggle makes presses on the canvas the right button's. The keys a page shows are named in its
// body's data-touch-keys, separated by spaces; data-right-button="yes" adds the toggle.
"use strict";
window.GK = window.GK || {};
GK.touchKeys = (function () {
  const named = {
    Esc: ["Escape", "Escape", "Esc"], Enter: ["Enter", "Enter", "Enter"],
    Space: [" ", "Space", "Space"], Backspace: ["Backspace", "Backspace", "⌫"],
    Left: ["ArrowLeft", "ArrowLeft", "←"], Right: ["ArrowRight", "ArrowRight", "→"],
    Up: ["ArrowUp", "ArrowUp", "↑"], Down: ["ArrowDown", "ArrowDown", "↓"],
    ".": [".", "Period", "."],
  };
  // [key, code, label] of a key's name: named keys, capital letters and digits.
  function keyOf(name) {
    if (named[name]) return named[name];
    if (/^[A-Z]$/.test(name)) return [name, `Key${name}`, name];
    if (/^[0-9]$/.test(name)) return [name, `Digit${name}`, name];
    throw new Error(`no on-screen key called ${name}`);
  }

  const row = document.getElementById("touch-keys");
  const names = (document.body.dataset.touchKeys || "").split(" ").filter((n) => n);
  for (const name of names) {
    const [key, code, label] = keyOf(name);
    const button = document.createElement("button");
    button.type = "button";
    button.className = "touch-key";
    button.textContent = label;
    button.dataset.key = name;
    button.setAttribute("aria-label", `key ${name}`);
    let held = false;
    const down = (e) => {
      e.preventDefault();  // the focus stays where it is
      if (held) return;
      held = true;
      button.classList.add("held");
      if (e.pointerId !== undefined) button.setPointerCapture(e.pointerId);
      GK.input.press(key, code);
    };
    const up = () => {
      if (!held) return;
      held = false;
      button.classList.remove("held");
      GK.input.release(key, code);
    };
    button.addEventListener("pointerdown", down);
    button.addEventListener("pointerup", up);
    button.addEventListener("pointercancel", up);
    button.addEventListener("click", (e) => {
      if (e.detail !== 0) return;  // a pointer's click: done by down and up
      GK.input.press(key, code);
      GK.input.release(key, code);
    });
    button.addEventListener("contextmenu", (e) => e.preventDefault());
    row.appendChild(button);
  }
  if (document.body.dataset.rightButton === "yes") {
    const label = document.createElement("label");
    label.className = "touch-key right-button";
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = "right-button";
    box.addEventListener("change", () => GK.input.setRightButton(box.checked));
    label.append(box, " right button");
    row.appendChild(label);
  }
  row.hidden = row.children.length === 0;
  return {};
})();
