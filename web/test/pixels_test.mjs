// node web/test/pixels_test.mjs --site DIR --kitplay KITPLAY --program NAME [--case CASE] [--touch]
//
// Plays the same input into a program's page in headless chromium and into kitplay, and checks
// that the canvas equals kitplay's snapshot byte for byte at every snapshot; then that Esc (or
// the program's own end) shows "program ended" and that the page logged nothing. The clock is
// fixed in both (the page's clock parameter and setClock, kitplay's `clock`). CASE names one of
// the cases below (the program's own by default). With --touch the page is on a touch screen
// and used by touch alone: keys on the on-screen keys, the mouse by a finger (the right button
// through the toggle), the console line by the phone's keyboard.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { canvasRgb, openBrowser, openProgram, settle, touchScreen } from "./browser.mjs";
import { readRgbPng } from "./png.mjs";

// Steps: clock N; press KEY (the browser's key name) with the characters the kit must queue;
// mouse [X, Y, BUTTONS] (the left button only); frames N (N more frames shown after the input
// was taken); polls N (N more input readings after the input was taken); type TEXT (typed into
// the canvas); console LINE (answered on the console line; kitplay's standard input); ended (the
// program ends by itself); snap NAME (after the program waits for a key with the queue empty, or with
// `now`, at once); end KEY; click [X, Y, BUTTONS] (a press and release at once, at 0 ms, with no
// wait for the program: kitplay gets them one at a time); early TEXT (a click on the canvas and
// TEXT typed on it while the console question waits: the program never sees them).
const cases = {
  free_rect: [
    { clock: 1234 }, { snap: "first" },
    { clock: 99 }, { press: "Space", chars: [32] }, { snap: "space" },
    { clock: 5 }, { press: "ArrowUp", chars: [0, 72] }, { snap: "arrow" },
    { clock: 77 }, { press: "Shift+A", chars: [65] }, { snap: "shift_a" },
    { clock: 3000000000 }, { press: "Control+B", chars: [2] }, { snap: "ctrl_b" },
    { end: "Escape", chars: [27] },
  ],
  free_box: [
    { clock: 777 }, { snap: "first" },
    { press: "ArrowLeft", chars: [0, 75] }, { press: "k", chars: [107] }, { snap: "left_k" },
    { press: "Space", chars: [32] }, { press: "ArrowDown", chars: [0, 80] }, { press: "M", chars: [77] },
    { snap: "reversed" },
    { clock: 42 }, { press: "Enter", chars: [13] }, { snap: "new_setup" },
    { end: "Escape", chars: [27] },
  ],
  point_pairs: [
    { clock: 2 }, { snap: "first" },
    { clock: 5 }, { press: "x", chars: [120] }, { snap: "second" },
    { end: "Escape", chars: [27] },
  ],
  ladder_box: [
    { clock: 0 }, { frames: 2 }, { snap: "start", now: true },
    { mouse: [70, 50, 1] }, { frames: 2 }, { mouse: [300, 300, 0] }, { frames: 3 },
    { snap: "solved", now: true },
    { mouse: [171, 150, 0] }, { frames: 2 }, { mouse: [171, 150, 1] }, { frames: 2 },
    { mouse: [251, 160, 1] }, { frames: 2 }, { mouse: [251, 160, 0] }, { frames: 2 },
    { snap: "slider", now: true },
    { end: "q", chars: [113] },
  ],
  surface_split: [
    { clock: 0 }, { console: "0" }, { mouse: [330, 470, 0] }, { polls: 8 }, { mouse: [330, 470, 1] }, { polls: 8 }, { mouse: [330, 470, 0] }, { polls: 8 }, { mouse: [420, 160, 0] }, { polls: 8 }, { mouse: [420, 160, 1] }, { polls: 8 }, { mouse: [420, 160, 0] }, { polls: 8 }, { mouse: [640, 110, 0] }, { polls: 8 }, { mouse: [640, 110, 1] }, { polls: 8 }, { mouse: [640, 110, 0] }, { polls: 8 }, { mouse: [770, 290, 0] }, { polls: 8 }, { mouse: [770, 290, 1] }, { polls: 8 }, { mouse: [770, 290, 0] }, { polls: 8 }, { mouse: [660, 550, 0] }, { polls: 8 }, { mouse: [660, 550, 1] }, { polls: 8 }, { mouse: [660, 550, 0] }, { polls: 8 }, { mouse: [660, 550, 2] }, { polls: 8 }, { mouse: [660, 550, 0] }, { polls: 8 }, { mouse: [290, 575, 0] }, { polls: 8 }, { mouse: [290, 575, 1] }, { polls: 8 }, { mouse: [290, 575, 0] }, { polls: 8 }, { mouse: [520, 500, 0] }, { polls: 8 }, { mouse: [520, 500, 1] }, { polls: 8 }, { mouse: [520, 500, 0] }, { polls: 8 }, { press: "Enter", chars: [13] }, { polls: 60 }, { type: "8000" }, { press: "Enter", chars: [13] }, { polls: 60 }, { snap: "first_cut", now: true }, { press: "Enter", chars: [13] }, { polls: 60 }, { press: "Enter", chars: [13] }, { polls: 60 }, { snap: "three_cuts", now: true }, { type: "9999999" }, { press: "Enter", chars: [13] }, { ended: true },
  ],
};

// Twenty clicks round a circle, each a press and release at 0 ms, then the right button: all
// twenty are vertices.
cases.surface_split_quick = [{ clock: 0 }, { early: "12" }, { console: "0" }];
for (let i = 0; i < 20; ++i) {
  const a = (2 * Math.PI * i) / 20;
  cases.surface_split_quick.push({ click: [Math.round(400 + 250 * Math.cos(a)), Math.round(300 + 220 * Math.sin(a)), 1] });
}
cases.surface_split_quick.push({ click: [400, 300, 2] }, { polls: 60 }, { snap: "polygon", now: true });
// By touch alone: what the on-screen keys give.
cases.free_rect_touch = [
  { clock: 1234 }, { snap: "first" }, { clock: 99 }, { press: "Space", chars: [32] }, { snap: "space" },
  { end: "Escape", chars: [27] },
];
cases.free_box_touch = [
  { clock: 777 }, { snap: "first" },
  { press: "ArrowLeft", chars: [0, 75] }, { press: "K", chars: [75] }, { snap: "left_k" },
  { press: "Space", chars: [32] }, { press: "ArrowDown", chars: [0, 80] }, { press: "M", chars: [77] },
  { snap: "reversed" }, { clock: 42 }, { press: "Enter", chars: [13] }, { snap: "new_setup" },
  { end: "Escape", chars: [27] },
];
cases.point_pairs_touch = [
  { clock: 2 }, { snap: "first" }, { clock: 5 }, { press: "Space", chars: [32] }, { snap: "second" },
  { end: "Escape", chars: [27] },
];
cases.ladder_box_touch = cases.ladder_box.map((s) => (s.end ? { end: "Escape", chars: [27] } : s));

const { values } = parseArgs({ options: { site: { type: "string" }, kitplay: { type: "string" },
                                          program: { type: "string" }, case: { type: "string" },
                                          touch: { type: "boolean", default: false } } });
const steps = cases[values.case || values.program];
if (!steps) throw new Error(`no case ${values.case || values.program}`);

// kitplay's side: the script made of the steps, its snapshots read back as RGB.
const dir = mkdtempSync(join(tmpdir(), "web-pixels-"));
const script = steps.map((s) => {
  if (s.clock !== undefined) return `clock ${s.clock}`;
  if (s.snap) return s.now ? `snap ${s.snap}.png` : `idle\nsnap ${s.snap}.png`;
  if (s.mouse) return `mouse ${s.mouse.join(" ")}`;
  if (s.frames) return `frames ${s.frames}`;
  if (s.polls) return `polls ${s.polls}`;
  if (s.type) return `text "${s.type}"`;
  if (s.click) {
    const [x, y, b] = s.click;
    return `mouse ${x} ${y} 0\npolls 8\nmouse ${x} ${y} ${b}\npolls 8\nmouse ${x} ${y} 0\npolls 8`;
  }
  if (s.console !== undefined || s.ended || s.early !== undefined) return "";
  return `key ${s.chars.join(" ")}`;
}).join("\n");
writeFileSync(join(dir, "script.play"), `${script}\n`);
const consoleInput = steps.filter((s) => s.console !== undefined).map((s) => `${s.console}\n`).join("");
execFileSync(values.kitplay, [values.program, "--script", join(dir, "script.play"), "--out", dir],
             { stdio: ["pipe", "ignore", "inherit"], input: consoleInput });

let failures = 0;
const fail = (message) => { console.error(`FAIL ${values.program}: ${message}`); failures += 1; };

const session = await openBrowser(values.site);
try {
  const { page, errors } = await openProgram(session, values.program, `?clock=${steps[0].clock}`,
                                            { touch: values.touch });
  let box = null;  // where the canvas is: measured again at each step, as the page lays out anew
  const held = { left: false, right: false };
  const finger = values.touch ? await touchScreen(page) : null;
  let fingerDown = false;
  for (const s of steps.slice(1)) {
    box = await page.locator("#screen").boundingBox();
    if (s.clock !== undefined) {
      await page.evaluate((ms) => Module.gkPage.setClock(ms), s.clock);
    } else if (s.press && finger) {
      await finger.tapKey(s.press);
    } else if (s.press) {
      await page.keyboard.press(s.press);
    } else if (s.mouse && finger) {
      // A finger has no hover and one button: moves with nothing held are not made; the right
      // button is the toggle's.
      const [x, y, buttons] = s.mouse;
      const at = [box.x + x + 0.5, box.y + y + 0.5];
      if (buttons !== 0 && !fingerDown) {
        if (buttons === 2) await finger.toggleRight();
        await finger.touch("touchStart", ...at);
        fingerDown = buttons;
      } else if (buttons !== 0) {
        await finger.touch("touchMove", ...at);
      } else if (fingerDown) {
        await finger.touch("touchEnd", ...at);
        if (fingerDown === 2) await finger.toggleRight();
        fingerDown = false;
      }
    } else if (s.click) {
      const [x, y, buttons] = s.click;
      await page.mouse.click(box.x + x + 0.5, box.y + y + 0.5, { button: buttons === 2 ? "right" : "left" });
    } else if (s.early !== undefined) {
      await page.waitForFunction(() => Module.gkPage.state.asking);
      await page.mouse.click(box.x + 100, box.y + 100);
      await page.focus("#screen");
      await page.keyboard.type(s.early);
      await page.keyboard.press("Enter");
    } else if (s.type && finger) {
      for (const c of s.type) await finger.tapKey(c);
    } else if (s.mouse) {
      const [x, y, buttons] = s.mouse;
      await page.mouse.move(box.x + x + 0.5, box.y + y + 0.5);
      for (const [button, bit] of [["left", 1], ["right", 2]]) {
        const want = (buttons & bit) !== 0;
        if (want && !held[button]) await page.mouse.down({ button });
        if (!want && held[button]) await page.mouse.up({ button });
        held[button] = want;
      }
    } else if (s.polls) {
      await page.waitForFunction(() => Module.gkPage.eventsWaiting() === 0);
      const from = await page.evaluate(() => Module.gkPage.state.readings);
      // A program at rest sleeps until input: it makes no more readings then.
      await page.waitForFunction((n) => Module.gkPage.state.readings >= n || Module.gkPage.state.waiting, from + s.polls);
    } else if (s.type) {
      await page.keyboard.type(s.type);
    } else if (s.console !== undefined) {
      await page.waitForFunction(() => Module.gkPage.state.asking);
      if (finger) {
        const line = await page.locator("#console-line").boundingBox();
        await finger.touch("touchStart", line.x + 10, line.y + line.height / 2);
        await finger.touch("touchEnd", line.x + 10, line.y + line.height / 2);
        await page.keyboard.type(s.console);
        await page.keyboard.press("Enter");
      } else {
        await page.fill("#console-line", s.console);
        await page.press("#console-line", "Enter");
      }
      await page.waitForFunction(() => Module.gkPage.state.open);
      if (!(await page.isDisabled("#console-line"))) fail("the console line stays enabled once answered");
      if (!finger) await page.focus("#screen");
    } else if (s.ended) {
      await page.waitForFunction(() => Module.gkPage.state.ended);
      const status = await page.textContent("#status");
      if (status !== "program ended") fail(`at its end the page says "${status}"`);
      else console.log(`the program ended by itself and the page says so`);
    } else if (s.frames) {
      await page.waitForFunction(() => Module.gkPage.eventsWaiting() === 0);
      const from = await page.evaluate(() => Module.gkPage.state.frames);
      await page.waitForFunction((n) => Module.gkPage.state.frames >= n, from + s.frames);
    } else if (s.snap) {
      if (s.now) {
        await page.waitForFunction(() => {
          const st = Module.gkPage.state;
          return st.paintedVersion === st.shownVersion;
        });
      } else {
        await settle(page);
      }
      const want = readRgbPng(readFileSync(join(dir, `${s.snap}.png`))).rgb;
      const got = await canvasRgb(page);
      let differ = 0;
      for (let i = 0; i < want.length; ++i) if (got[i] !== want[i]) differ += 1;
      if (differ !== 0) {
        fail(`snapshot ${s.snap}: ${differ} of ${want.length} bytes differ`);
        if (process.env.PIXELS_DEBUG) {
          writeFileSync(`${process.env.PIXELS_DEBUG}/${s.snap}.got.ppm`, Buffer.concat([Buffer.from("P6 800 600 255\n"), got]));
          writeFileSync(`${process.env.PIXELS_DEBUG}/${s.snap}.want.ppm`, Buffer.concat([Buffer.from("P6 800 600 255\n"), want]));
        }
      }
      else console.log(`snapshot ${s.snap}: the canvas equals kitplay's, byte for byte`);
    } else if (s.end) {
      if (finger) await finger.tapKey(s.end);
      else await page.keyboard.press(s.end);
      await page.waitForFunction(() => Module.gkPage.state.ended);
      const status = await page.textContent("#status");
      if (status !== "program ended") fail(`after ${s.end} the page says "${status}"`);
      else console.log(`${s.end}: the page says "program ended"`);
    }
  }
  if (errors.length > 0) fail(`the page logged: ${errors.join(" | ")}`);
} finally {
  await session.close();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
