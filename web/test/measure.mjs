// node web/test/measure.mjs SITE: for each program built, the download of its page's program
// (wasm and JavaScript, as built and gzip-compressed at level 9) and the time from the start of
// the page's load to its first picture in headless chromium (median of 5 loads); for the frame
// loops, the frames a second shown over 3 seconds after the first 500.
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openBrowser } from "./browser.mjs";

const site = process.argv[2] || "build/web/site";
const programs = readdirSync(site).filter((f) => f.endsWith(".wasm")).map((f) => f.slice(0, -5));
const session = await openBrowser(site);
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
for (const program of programs.sort()) {
  const files = [`${program}.wasm`, `${program}.js`].map((f) => readFileSync(join(site, f)));
  const raw = files.reduce((a, f) => a + f.length, 0);
  const packed = files.reduce((a, f) => a + gzipSync(f, { level: 9 }).length, 0);
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await session.browser.newPage();
    await page.goto(`${session.base}${program}.html?clock=1`);
    // surface_split asks on the console first: answered at once, so its time includes that.
    await page.waitForFunction(() => window.Module && (Module.gkPage.state.firstPicture !== null || Module.gkPage.state.asking));
    if (await page.evaluate(() => Module.gkPage.state.asking)) {
      await page.fill("#console-line", "0");
      await page.press("#console-line", "Enter");
    }
    await page.waitForFunction(() => Module.gkPage.state.firstPicture !== null);
    times.push(await page.evaluate(() => Module.gkPage.state.firstPicture));
    await page.close();
  }
  times.sort((a, b) => a - b);
  let fps = "";
  if (program.startsWith("pipes_")) {
    const page = await session.browser.newPage();
    await page.goto(`${session.base}${program}.html?clock=1`);
    await page.waitForFunction(() => window.Module && Module.gkPage.state.frames >= 500, null, { timeout: 120000 });
    const [f0, t0] = await page.evaluate(() => [Module.gkPage.state.frames, performance.now()]);
    await page.waitForTimeout(3000);
    const [f1, t1] = await page.evaluate(() => [Module.gkPage.state.frames, performance.now()]);
    fps = `, ${(((f1 - f0) * 1000) / (t1 - t0)).toFixed(0)} frames a second`;
    await page.close();
  }
  console.log(`${program}: wasm+js ${kb(raw)} (${kb(packed)} gzip), first picture ${times[2].toFixed(0)} ms after load start${fps}`);
}
await session.close();
