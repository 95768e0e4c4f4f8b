// node web/test/record_test.mjs --site DIR --kitplay KITPLAY --program NAME [--play]
//
// Uses a program's page as a visitor does (keys, clicks, drags, quick clicks, the console line)
// and at each check point saves the run through the page's "save this run" link, replays the
// saved script with kitplay and checks that kitplay's picture at the script's end equals the
// canvas, byte for byte. With --play, each saved script is then opened in a fresh page as
// ?play=URL and the canvas, once the script is played out, must show the same picture again;
// and the last one, chosen as a file on the program's page, too.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { canvasRgb, openBrowser, openProgram } from "./browser.mjs";
import { readRgbPng } from "./png.mjs";

// Steps: clock N (the page's clock parameter first, setClock after); press KEY; type TEXT;
// move [X, Y]; down BUTTON / up BUTTON ("left", "right"); click [X, Y, BUTTON] (press and release
// at once); console LINE; check NAME (the run saved and replayed here).
const cases = {
  free_rect: [
    { clock: 1234 }, { check: "first" },
    { clock: 99 }, { press: "Space" }, { press: "ArrowUp" }, { press: "Shift+A" }, { check: "keys" },
    { clock: 3000000000 }, { press: "Control+B" }, { press: "Space" }, { check: "more" },
  ],
  surface_split: [
    { clock: 0 }, { console: "1" },
    { click: [330, 470, "left"] }, { click: [420, 160, "left"] },
    { move: [640, 110] }, { down: "left" }, { up: "left" },
    { move: [770, 290] }, { down: "left" }, { up: "left" },
    { click: [660, 550, "left"] }, { click: [290, 575, "left"] }, { check: "clicks" },
    { click: [520, 500, "right"] }, { click: [100, 100, "left"] }, { check: "pivot" },
    { press: "Enter" }, { type: "8000" }, { press: "Enter" },
    { check: "first_cut" },
  ],
  ladder_box: [
    { clock: 0 }, { move: [70, 50] }, { down: "left" }, { move: [300, 300] }, { up: "left" },
    { check: "solved" },
    { move: [428, 20] }, { down: "left" }, { move: [470, 21] }, { move: [520, 22] }, { up: "left" },
    { check: "slider" },
  ],
};

const { values } = parseArgs({ options: { site: { type: "string" }, kitplay: { type: "string" },
                                          program: { type: "string" },
                                          play: { type: "boolean", default: false } } });
const program = values.program;
const steps = cases[program];
if (!steps) throw new Error(`no case ${program}`);

let failures = 0;
const fail = (message) => { console.error(`FAIL ${program}: ${message}`); failures += 1; };
const differing = (a, b) => {
  let n = 0;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) n += 1;
  return n;
};

// Waits until the program took every event and made many readings since (or sleeps until input,
// at rest), and the canvas shows what it drew.
async function quiet(page) {
  await page.waitForFunction(() => Module.gkPage.eventsWaiting() === 0 && !Module.gkPage.state.asking);
  const from = await page.evaluate(() => Module.gkPage.state.readings);
  await page.waitForFunction((n) => Module.gkPage.state.readings >= n || Module.gkPage.state.waiting, from + 100);
  await page.waitForFunction(() => {
    const s = Module.gkPage.state;
    return s.paintedVersion === s.shownVersion;
  });
}

const dir = mkdtempSync(join(tmpdir(), "web-record-"));
const saved = [];  // { name, script, canvas }
const session = await openBrowser(values.site);
try {
  const { page, errors } = await openProgram(session, program, `?clock=${steps[0].clock}`);
  for (const s of steps.slice(1)) {
    const box = await page.locator("#screen").boundingBox();
    const at = (x, y) => [box.x + x + 0.5, box.y + y + 0.5];
    if (s.clock !== undefined) {
      await page.evaluate((ms) => Module.gkPage.setClock(ms), s.clock);
    } else if (s.press) {
      await page.keyboard.press(s.press);
    } else if (s.type) {
      await page.keyboard.type(s.type);
    } else if (s.move) {
      await page.mouse.move(...at(...s.move));
    } else if (s.down) {
      await page.mouse.down({ button: s.down });
    } else if (s.up) {
      await page.mouse.up({ button: s.up });
    } else if (s.click) {
      const [x, y, button] = s.click;
      await page.mouse.click(...at(x, y), { button });
    } else if (s.console !== undefined) {
      await page.waitForFunction(() => Module.gkPage.state.asking);
      await page.fill("#console-line", s.console);
      await page.press("#console-line", "Enter");
      await page.waitForFunction(() => Module.gkPage.state.open);
      await page.focus("#screen");
    } else if (s.check) {
      await quiet(page);
      const canvas = await canvasRgb(page);
      if (saved.length > 0 && differing(canvas, saved[saved.length - 1].canvas) === 0)
        fail(`${s.check}: the steps before it changed nothing on the canvas`);
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-run")]);
      await page.focus("#screen");  // the keys go to the program again, as after a click on it
      const path = join(dir, `${s.check}.play`);
      await download.saveAs(path);
      if (download.suggestedFilename() !== `${program}.play`) fail(`the run saves as ${download.suggestedFilename()}`);
      const script = readFileSync(path, "utf8");
      writeFileSync(join(dir, `${s.check}.snap.play`), `${script}snap ${s.check}.png\n`);
      execFileSync(values.kitplay, [program, "--script", join(dir, `${s.check}.snap.play`), "--out", dir,
                                    "--timeout", "120"], { stdio: ["ignore", "ignore", "inherit"] });
      const replayed = readRgbPng(readFileSync(join(dir, `${s.check}.png`))).rgb;
      const n = differing(canvas, replayed);
      if (n !== 0) fail(`${s.check}: kitplay's replay of the saved run differs from the canvas in ${n} bytes`);
      else console.log(`${s.check}: kitplay's replay of the saved run (${script.split("\n").length - 1} lines) equals the canvas`);
      saved.push({ name: s.check, script, canvas });
    }
  }
  if (errors.length > 0) fail(`the page logged: ${errors.join(" | ")}`);

  if (values.play) {
    // Each saved run played in a page of its own, from an address the page fetches.
    for (const run of saved) {
      const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
      await context.route("**/runs/*.play", (route) => route.fulfill({ contentType: "text/plain", body: run.script }));
      const played = await context.newPage();
      const logged = [];
      played.on("console", (m) => logged.push(`console ${m.type()}: ${m.text()}`));
      played.on("pageerror", (e) => logged.push(String(e)));
      await played.goto(`${session.base}${program}.html?play=runs/${run.name}.play`);
      await played.waitForFunction(() => window.Module && Module.gkPage.state.played, null, { timeout: 60000 })
        .catch(async (e) => {
          console.error(await played.evaluate(() => [Module.gkPage.state.readings, document.getElementById("status").textContent]));
          throw e;
        });
      await quiet(played);
      const n = differing(run.canvas, await canvasRgb(played));
      if (n !== 0) fail(`${run.name}: the page playing the saved run shows ${n} bytes other than the recorded page`);
      else console.log(`${run.name}: the page playing the saved run shows the recorded picture`);
      const status = await played.textContent("#status");
      if (!status.includes("played")) fail(`${run.name}: once played the page says "${status}"`);
      if (logged.length > 0) fail(`${run.name}: the playing page logged: ${logged.join(" | ")}`);
      await context.close();
    }
    // The last run chosen as a file on the program's page: the page starts again and plays it.
    const run = saved[saved.length - 1];
    const { page: chooser } = await openProgram(session, program);
    await chooser.setInputFiles("#play-file", { name: `${program}.play`, mimeType: "text/plain", buffer: Buffer.from(run.script) });
    await chooser.waitForURL(/[?]playchosen/);
    await chooser.waitForFunction(() => window.Module && Module.gkPage.state.played, null, { timeout: 60000 });
    await quiet(chooser);
    const n = differing(run.canvas, await canvasRgb(chooser));
    if (n !== 0) fail(`${run.name}: the run chosen as a file plays to ${n} bytes other than the recorded page`);
    else console.log(`${run.name}: the run chosen as a file on the page plays to the recorded picture`);
  }
} finally {
  await session.close();
  if (process.env.RECORD_DEBUG) console.log(`the saved runs are kept in ${dir}`);
  else rmSync(dir, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
