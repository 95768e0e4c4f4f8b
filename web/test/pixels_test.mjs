// node web/test/pixels_test.mjs --site DIR --kitplay KITPLAY --program NAME
//
// Plays the same input into a program's page in headless chromium and into kitplay, and checks
// that the canvas equals kitplay's snapshot byte for byte at every snapshot; then that Esc (or
// the program's own end) shows "program ended" and that the page logged no error. The clock is
// fixed in both (the page's clock parameter and setClock, kitplay's `clock`).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { canvasRgb, openBrowser, openProgram, settle } from "./browser.mjs";
import { readRgbPng } from "./png.mjs";

// Steps: clock N; press KEY (the browser's key name) with the characters the kit must queue;
// snap NAME (after the program waits for a key with the queue empty); end KEY.
const cases = {
  free_rect: [
    { clock: 1234 }, { snap: "first" },
    { clock: 99 }, { press: "Space", chars: [32] }, { snap: "space" },
    { clock: 5 }, { press: "ArrowUp", chars: [0, 72] }, { snap: "arrow" },
    { clock: 77 }, { press: "Shift+A", chars: [65] }, { snap: "shift_a" },
    { clock: 3000000000 }, { press: "Control+B", chars: [2] }, { snap: "ctrl_b" },
    { end: "Escape", chars: [27] },
  ],
};

const { values } = parseArgs({ options: { site: { type: "string" }, kitplay: { type: "string" },
                                          program: { type: "string" } } });
const steps = cases[values.program];
if (!steps) throw new Error(`no case for ${values.program}`);

// kitplay's side: the script made of the steps, its snapshots read back as RGB.
const dir = mkdtempSync(join(tmpdir(), "web-pixels-"));
const script = steps.map((s) => {
  if (s.clock !== undefined) return `clock ${s.clock}`;
  if (s.snap) return `idle\nsnap ${s.snap}.png`;
  return `key ${s.chars.join(" ")}`;
}).join("\n");
writeFileSync(join(dir, "script.play"), `${script}\n`);
execFileSync(values.kitplay, [values.program, "--script", join(dir, "script.play"), "--out", dir],
             { stdio: "inherit" });

let failures = 0;
const fail = (message) => { console.error(`FAIL ${values.program}: ${message}`); failures += 1; };

const session = await openBrowser(values.site);
try {
  const { page, errors } = await openProgram(session, values.program, `?clock=${steps[0].clock}`);
  for (const s of steps.slice(1)) {
    if (s.clock !== undefined) {
      await page.evaluate((ms) => Module.gkPage.setClock(ms), s.clock);
    } else if (s.press) {
      await page.keyboard.press(s.press);
    } else if (s.snap) {
      await settle(page);
      const want = readRgbPng(readFileSync(join(dir, `${s.snap}.png`))).rgb;
      const got = await canvasRgb(page);
      let differ = 0;
      for (let i = 0; i < want.length; ++i) if (got[i] !== want[i]) differ += 1;
      if (differ !== 0) fail(`snapshot ${s.snap}: ${differ} of ${want.length} bytes differ`);
      else console.log(`snapshot ${s.snap}: the canvas equals kitplay's, byte for byte`);
    } else if (s.end) {
      await page.keyboard.press(s.end);
      await page.waitForFunction(() => Module.gkPage.state.ended);
      const status = await page.textContent("#status");
      if (status !== "program ended") fail(`after ${s.end} the page says "${status}"`);
      else console.log(`${s.end}: the page says "program ended"`);
    }
  }
  if (errors.length > 0) fail(`the page logged errors: ${errors.join(" | ")}`);
} finally {
  await session.close();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
