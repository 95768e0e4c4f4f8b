// node web/test/pipes_rate.mjs [SITE] [PROGRAM] [SECONDS] [QUERY]: a pipe program's page (pipes_gl by
// default) left to grow for SECONDS (default 240): every 20 seconds the frames a second the
// program shows, the animation frames a second the page gets (the rate at which the browser can
// paint), and the CPU of the browser's processes (all, the renderers' and the GPU process's).
// QUERY adds page parameters (glbatch=0 for the emulation's own immediate mode). Prints figures;
// asserts nothing.
import { openBrowser } from "./browser.mjs";
import { browserTicksByType } from "./cpu.mjs";

const site = process.argv[2] || "build/web/site";
const program = process.argv[3] || "pipes_gl";
const seconds = Number(process.argv[4] || 240);
const query = process.argv[5] ? `&${process.argv[5]}` : "";


const session = await openBrowser(site);
try {
  const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
  await page.addInitScript(() => {
    window.animationFrames = 0;
    const count = () => { window.animationFrames += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await page.goto(`${session.base}${program}.html?clock=1${query}`);
  await page.waitForFunction(() => window.Module && Module.gkPage.state.frames > 0, null, { timeout: 120000 });
  const sample = () => page.evaluate(() => [Module.gkPage.state.frames, window.animationFrames, performance.now()]);
  let [f0, a0, t0] = await sample();
  browserTicksByType();
  for (let elapsed = 20; elapsed <= seconds; elapsed += 20) {
    await page.waitForTimeout(20000);
    const [f1, a1, t1] = await sample();
    const spent = browserTicksByType();
    const s = (t1 - t0) / 1000;
    const share = (ticks) => (ticks / s).toFixed(0);  // ticks are 1/100 s: per second, % of a core
    const total = Object.values(spent).reduce((a, b) => a + b, 0);
    console.log(`${program} at ${elapsed} s: ${((f1 - f0) / s).toFixed(0)} frames a second, ` +
                `${((a1 - a0) / s).toFixed(0)} animation frames a second, ` +
                `chromium ${share(total)} % of a core (renderer ${share(spent.renderer || 0)}, ` +
                `GPU ${share(spent["gpu-process"] || 0)})`);
    [f0, a0, t0] = [f1, a1, t1];
  }
} finally {
  await session.close();
}
