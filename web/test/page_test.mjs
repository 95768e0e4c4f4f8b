// node web/test/page_test.mjs --site DIR --check NAME
//
// The pages as a visitor meets them, in headless chromium. Checks:
//   keyboard  keys reach the program only while its canvas has the focus and it runs; the canvas
//             shows its focus; after the end Tab and Shift+Tab reach the links and buttons, and
//             Enter on "start again" starts the program again
//   fit       at 1920 x 1080 and 1366 x 768 the canvas (a whole factor of 800 x 600 when that
//             fits, 4:3 otherwise) and the page's controls are all in view, for the pages with
//             the most controls; the console line's focus scrolls nothing
//   quiet     no page logs anything while it loads and runs, also from a server that sends the
//             .wasm as application/octet-stream, and each .wasm is fetched once
//   file      opened from file://, a page says how to serve the site instead of loading forever
//   rest      a program that waits (free_rect for a key, surface_split asking on its console
//             line and then polling the mouse for a vertex) makes no input reading, sets no
//             timer and asks for no animation frame while nothing happens, and input wakes it
import { pathToFileURL } from "node:url";
import { resolve } from "node:path";
import { parseArgs } from "node:util";
import { chromium } from "playwright-core";
import { openBrowser, openProgram } from "./browser.mjs";

const { values } = parseArgs({ options: { site: { type: "string" }, check: { type: "string" } } });
let failures = 0;
const fail = (message) => { console.error(`FAIL ${values.check}: ${message}`); failures += 1; };
const ok = (message) => console.log(`ok: ${message}`);
const programs = ["free_rect", "free_box", "point_pairs", "ladder_box", "surface_split", "pipes_gl", "pipes_wire"];
const accepted = (page) => page.evaluate(() => Module.gkPage.state.accepted);

async function keyboard() {
  const session = await openBrowser(values.site);
  try {
    const { page, errors } = await openProgram(session, "free_rect", "?clock=1");
    await page.waitForFunction(() => Module.gkPage.state.idle);
    if (await page.evaluate(() => document.activeElement.id) !== "screen") fail("the canvas has not the focus at the start");
    const outline = await page.evaluate(() => getComputedStyle(document.getElementById("screen")).outlineStyle);
    if (outline === "none") fail("the focused canvas shows no outline");
    else ok(`the focused canvas shows its focus (outline ${outline})`);

    // Elsewhere on the page, keys are the page's.
    await page.focus("a[href='index.html']");
    const before = await accepted(page);
    await page.keyboard.press("x");
    await page.keyboard.press("Space");
    if (await accepted(page) !== before) fail("keys typed on the link went to the program");
    else ok("keys typed on a link stay the page's");
    await page.focus("#screen");
    await page.keyboard.press("x");
    if (await accepted(page) === before) fail("a key typed on the canvas did not reach the program");
    await page.keyboard.press("Tab");
    if (await page.evaluate(() => document.activeElement.id) === "screen") fail("Tab did not leave the running canvas");
    else ok("Tab leaves the canvas while the program runs");

    await page.focus("#screen");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => Module.gkPage.state.ended);
    const afterEnd = await accepted(page);
    await page.keyboard.press("Shift+Tab");
    const back = await page.evaluate(() => document.activeElement.textContent);
    if (back !== "all programs") fail(`Shift+Tab from the canvas after the end reached "${back}"`);
    else ok(`after the end Shift+Tab reaches the link "all programs"`);
    await page.focus("#screen");
    let reached = null;
    for (let i = 0; i < 20 && reached === null; ++i) {
      await page.keyboard.press("Tab");
      if (await page.evaluate(() => document.activeElement.id) === "restart") reached = i + 1;
    }
    if (reached === null) fail("Tab never reached \"start again\"");
    else ok(`Tab reaches "start again" (${reached} presses)`);
    if (await accepted(page) !== afterEnd) fail("keys after the end went to the program");
    await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
    await page.waitForFunction(() => window.Module && Module.gkPage.state.idle && !Module.gkPage.state.ended);
    ok(`Enter on "start again" starts the program again`);
    if (errors.length > 0) fail(`the page logged: ${errors.join(" | ")}`);

    // An OpenGL program: Emscripten's SDL layer must not take the page's keys either.
    const gl = await openProgram(session, "pipes_gl", "?clock=1");
    await gl.page.waitForFunction(() => Module.gkPage.state.frames > 10, null, { timeout: 120000 });
    const cancelled = await gl.page.evaluate(() => ["a[href='index.html']", "#glscreen"].map((selector) => {
      const e = new KeyboardEvent("keydown", { key: "PageDown", code: "PageDown", bubbles: true, cancelable: true });
      document.querySelector(selector).dispatchEvent(e);
      return e.defaultPrevented;
    }));
    if (cancelled[0]) fail("pipes_gl: a key on the link was cancelled");
    else if (!cancelled[1]) fail("pipes_gl: a key on the canvas was not the program's");
    else ok("pipes_gl: keys on the link are the page's, keys on the canvas the program's");
    if (gl.errors.length > 0) fail(`pipes_gl logged: ${gl.errors.join(" | ")}`);
  } finally {
    await session.close();
  }
}

async function fit() {
  const session = await openBrowser(values.site);
  try {
    for (const viewport of [{ width: 1920, height: 1080 }, { width: 1366, height: 768 }, { width: 800, height: 600 }]) {
      for (const program of ["surface_split", "pipes_gl", "pipes_wire", "free_box"]) {
        const { page, errors } = await openProgram(session, program, "?clock=1", { viewport });
        if (await page.evaluate(() => Module.gkPage.state.asking)) {
          if (await page.evaluate(() => window.scrollY) !== 0) fail(`${program}: the console's focus scrolled the page`);
          await page.fill("#console-line", "0");
          await page.press("#console-line", "Enter");
          await page.waitForFunction(() => Module.gkPage.state.open);
        }
        await page.waitForFunction(() => Module.gkPage.state.frames > 0 || Module.gkPage.state.idle ||
                                          Module.gkPage.state.waiting, null, { timeout: 120000 });
        const canvas = await page.locator("canvas:visible").boundingBox();
        const where = `${program} at ${viewport.width} x ${viewport.height}`;
        const scale = canvas.width / 800;
        if (scale >= 1 ? !Number.isInteger(scale) || canvas.height !== 600 * scale
                       : Math.abs(canvas.height - (canvas.width * 3) / 4) > 1)
          fail(`${where}: the canvas is ${canvas.width} x ${canvas.height}`);
        if (viewport.width === 1920 && scale !== 1) fail(`${where}: the canvas is drawn ${scale} times`);
        for (const selector of ["canvas:visible", "#status", ".keys", "#touch-keys", ".nav", "#console-line"]) {
          if (selector === "#console-line" && program !== "surface_split") continue;
          const b = await page.locator(selector).boundingBox();
          if (!b || b.x < 0 || b.y < 0 || b.x + b.width > viewport.width + 0.5 || b.y + b.height > viewport.height + 0.5)
            fail(`${where}: ${selector} is not in view (${JSON.stringify(b)})`);
        }
        await page.evaluate(() => { document.getElementById("restart").hidden = false; });
        const r = await page.locator("#restart").boundingBox();
        if (r.y + r.height > viewport.height + 0.5) fail(`${where}: "start again" is not in view`);
        console.log(`${where}: canvas ${canvas.width} x ${canvas.height}, the controls in view`);
        if (errors.length > 0) fail(`${where}: the page logged: ${errors.join(" | ")}`);
        await page.context().close();
      }
    }
  } finally {
    await session.close();
  }
}

async function quiet() {
  for (const types of [{}, { ".wasm": "application/octet-stream" }]) {
    const fetched = new Map();
    const session = await openBrowser(values.site, {
      types, onRequest: (path) => fetched.set(path, (fetched.get(path) || 0) + 1),
    });
    const server = types[".wasm"] ? "a server that sends .wasm as application/octet-stream" : "our server";
    try {
      for (const program of programs) {
        const { page, errors } = await openProgram(session, program, "?clock=1");
        if (await page.evaluate(() => Module.gkPage.state.asking)) {
          await page.fill("#console-line", "0");
          await page.press("#console-line", "Enter");
        }
        await page.waitForFunction(() => Module.gkPage.state.open && (Module.gkPage.state.idle || Module.gkPage.state.frames > 20 ||
                                                                      Module.gkPage.state.waiting), null, { timeout: 120000 });
        if (errors.length > 0) fail(`${program} from ${server} logged: ${errors.join(" | ")}`);
        if (fetched.get(`/${program}.wasm`) !== 1) fail(`${program}.wasm was fetched ${fetched.get(`/${program}.wasm`)} times`);
        await page.context().close();
      }
      ok(`no page logged anything from ${server}, and each fetched its .wasm once`);
    } finally {
      await session.close();
    }
  }
}

async function file() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
                                          args: ["--no-sandbox", "--disable-gpu"] });
  try {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(resolve(values.site, "free_rect.html")).href);
    await page.waitForFunction(() => document.getElementById("status").textContent !== "loading…");
    const status = await page.textContent("#status");
    if (!/served over http/.test(status) || !/\.\/run web/.test(status)) fail(`from file:// the page says "${status}"`);
    else ok(`from file:// the page says: ${status}`);
  } finally {
    await browser.close();
  }
}

// Counts the page's timers and animation-frame callbacks as they are asked for.
function countTimers() {
  window.gkTimers = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const real = window[name];
    window[name] = function (...a) {
      window.gkTimers += 1;
      return real.apply(this, a);
    };
  }
}

async function rest() {
  const session = await openBrowser(values.site);
  const activity = (page) => page.evaluate(() => [Module.gkPage.state.readings, window.gkTimers]);
  // Once the program sleeps, a second of nothing happening changes nothing; then wake does wake it.
  async function atRest(page, what, wake) {
    await page.waitForFunction(() => Module.gkPage.state.waiting);
    await page.waitForTimeout(200);
    const before = await activity(page);
    await page.waitForTimeout(1000);
    const after = await activity(page);
    if (after[0] !== before[0] || after[1] !== before[1])
      fail(`${what}: at rest it made ${after[0] - before[0]} readings and set ${after[1] - before[1]} timers in a second`);
    else ok(`${what}: no reading and no timer while it waits`);
    await wake();
    await page.waitForFunction((n) => Module.gkPage.state.readings > n, after[0]);
  }
  try {
    for (const program of ["free_rect", "surface_split"]) {
      const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
      const page = await context.newPage();
      await page.addInitScript(countTimers);
      await page.goto(`${session.base}${program}.html?clock=1`);
      await page.waitForFunction(() => window.Module && (Module.gkPage.state.open || Module.gkPage.state.asking));
      const box = async () => page.locator("#screen").boundingBox();
      if (program === "surface_split") {
        await atRest(page, "surface_split asking", async () => {
          await page.fill("#console-line", "0");
          await page.press("#console-line", "Enter");
        });
        await atRest(page, "surface_split waiting for a vertex", async () => {
          const b = await box();
          await page.mouse.move(b.x + 300, b.y + 300);
        });
      } else {
        await atRest(page, program, () => page.keyboard.press("x"));
      }
      await context.close();
    }
  } finally {
    await session.close();
  }
}

const checks = { keyboard, fit, quiet, file, rest };
if (!checks[values.check]) throw new Error(`no check ${values.check}`);
await checks[values.check]();
process.exit(failures === 0 ? 0 : 1);
