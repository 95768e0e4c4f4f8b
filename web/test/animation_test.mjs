// node web/test/animation_test.mjs --site DIR --program NAME [--canvas ID] [--touch]
//
// A frame-loop program in its page in headless chromium: it animates (the picture changes while
// frames go by), a held Left arrow moves the view (the white lines of the box move much more
// than while nothing is held), Esc held ends it and the page says so, and the page logged no
// error. The pictures are screenshots of the canvas, since what OpenGL draws is the browser's.
// With --touch, on a touch screen, the keys are the on-screen keys held by a finger.
import { parseArgs } from "node:util";
import { openBrowser, openProgram, touchScreen } from "./browser.mjs";
import { readRgbPng } from "./png.mjs";

const { values } = parseArgs({ options: { site: { type: "string" }, program: { type: "string" },
                                          canvas: { type: "string", default: "glscreen" },
                                          touch: { type: "boolean", default: false } } });
let failures = 0;
const fail = (message) => { console.error(`FAIL ${values.program}: ${message}`); failures += 1; };

async function framesGo(page, n) {
  const from = await page.evaluate(() => Module.gkPage.state.frames);
  await page.waitForFunction((until) => Module.gkPage.state.frames >= until, from + n, { timeout: 120000 });
}
async function shot(page) {
  return readRgbPng(await page.locator(`#${values.canvas}`).screenshot()).rgb;
}
const white = (rgb) => {
  const mask = new Uint8Array(rgb.length / 3);
  for (let i = 0; i < mask.length; ++i) mask[i] = rgb[3 * i] > 200 && rgb[3 * i + 1] > 200 && rgb[3 * i + 2] > 200 ? 1 : 0;
  return mask;
};
const differ = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);

const session = await openBrowser(values.site);
try {
  const { page, errors } = await openProgram(session, values.program, "?clock=2024", { touch: values.touch });
  const finger = values.touch ? await touchScreen(page) : null;
  const hold = (key) => (finger ? finger.holdKey(key) : page.keyboard.down(key));
  const letGo = (key) => (finger ? finger.releaseKey(key) : page.keyboard.up(key));
  await framesGo(page, 50);
  const a = await shot(page);
  await framesGo(page, 400);
  const b = await shot(page);
  const changed = differ(a, b);
  if (changed === 0) fail("the picture did not change in 400 frames");
  else console.log(`animates: ${changed} bytes changed in 400 frames`);

  await hold("ArrowLeft");
  await framesGo(page, 400);
  await letGo("ArrowLeft");
  await framesGo(page, 2);
  const c = await shot(page);
  const still = differ(white(a), white(b)), turned = differ(white(b), white(c));
  if (!(turned > 4 * still + 500)) fail(`Left held moved ${turned} white pixels, against ${still} without it`);
  else console.log(`Left held moves the view: ${turned} white pixels changed, ${still} without it`);

  await hold("Escape");
  await page.waitForFunction(() => Module.gkPage.state.ended, null, { timeout: 120000 });
  const status = await page.textContent("#status");
  if (status !== "program ended") fail(`after Esc held the page says "${status}"`);
  else console.log(`Esc held: the page says "program ended"`);
  if (errors.length > 0) fail(`the page logged errors: ${errors.join(" | ")}`);
} finally {
  await session.close();
}
process.exit(failures === 0 ? 0 : 1);
