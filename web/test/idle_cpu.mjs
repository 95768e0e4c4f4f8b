// node web/test/idle_cpu.mjs [SITE] [SECONDS] [ROUNDS] [PROGRAM...]: the CPU that each program's
// page costs while the program waits (free_rect, free_box and point_pairs for a key, ladder_box
// with its form untouched, surface_split for its console answer and then for its first vertex),
// as a share of one core summed over the processes of the browser it starts, from /proc, each
// over SECONDS (default 8). about:blank is measured the same way in the same browser, and the
// pages take turns with it: ROUNDS rounds (default 3), each measuring about:blank and then every
// page anew, so that the other work on a busy machine falls on all of them alike; each figure
// printed is the median of its rounds, with the lowest and highest, split by the browser's
// processes (the page's renderer, the GPU process, the rest), and the page's paints, timers and
// input readings a second. Prints figures; asserts nothing.
import { openBrowser } from "./browser.mjs";
import { browserTicksByType } from "./cpu.mjs";

const site = process.argv[2] || "build/web/site";
const seconds = Number(process.argv[3] || 8);
const rounds = Number(process.argv[4] || 3);
const chosen = process.argv.slice(5);
const tick = 100;  // clock ticks a second, as /proc counts them

// Counts the page's timers and animation-frame callbacks as they are asked for.
function countTimers() {
  window.gkTimers = { timeouts: 0, frames: 0 };
  const timeout = window.setTimeout, frame = window.requestAnimationFrame;
  window.setTimeout = function (...a) { window.gkTimers.timeouts += 1; return timeout.apply(this, a); };
  window.requestAnimationFrame = function (...a) { window.gkTimers.frames += 1; return frame.apply(this, a); };
}

const cases = [{ label: "about:blank" }];
for (const program of ["free_rect", "free_box", "point_pairs", "ladder_box", "surface_split"]) {
  if (chosen.length > 0 && !chosen.includes(program)) continue;
  if (program === "surface_split") {
    cases.push({ label: "surface_split (asking)", program });
    cases.push({ label: "surface_split (waiting for a vertex)", program, answer: "0" });
  } else {
    cases.push({ label: program, program });
  }
}

// One measurement of a case in a page of its own: [ticks by process type, counts a second].
async function measure(session, c) {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
  const page = await context.newPage();
  await page.addInitScript(countTimers);
  if (c.program) {
    await page.goto(`${session.base}${c.program}.html?clock=1`);
    await page.waitForFunction(() => window.Module && (Module.gkPage.state.idle || Module.gkPage.state.asking ||
                                                       Module.gkPage.state.waiting || Module.gkPage.state.frames > 10));
    if (c.answer !== undefined) {
      await page.fill("#console-line", c.answer);
      await page.press("#console-line", "Enter");
      await page.waitForFunction(() => Module.gkPage.state.open);
    }
  } else {
    await page.goto("about:blank");
  }
  await page.waitForTimeout(1500);  // the load's own work done
  const counts = () => page.evaluate(() => {
    const s = window.Module?.gkPage?.state;
    const t = window.gkTimers || { timeouts: 0, frames: 0 };
    return [s?.paints ?? 0, t.timeouts, t.frames, s?.readings ?? 0];
  });
  browserTicksByType();
  const c0 = await counts(), w0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const spent = browserTicksByType(), c1 = await counts(), w1 = Date.now();
  await context.close();
  const s = (w1 - w0) / 1000;
  const share = {};
  for (const [type, ticks] of Object.entries(spent)) share[type] = (100 * ticks) / tick / s;
  return { share, rates: c1.map((v, i) => (v - c0[i]) / s) };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const session = await openBrowser(site);
try {
  // The browser's own start is done before anything is counted.
  const first = await session.browser.newPage();
  await first.waitForTimeout(3000);
  await first.close();
  const results = cases.map(() => []);
  for (let round = 0; round < rounds; ++round)
    for (let i = 0; i < cases.length; ++i) results[i].push(await measure(session, cases[i]));
  for (let i = 0; i < cases.length; ++i) {
    const r = results[i];
    const total = r.map((m) => Object.values(m.share).reduce((a, b) => a + b, 0));
    const part = (type) => median(r.map((m) => m.share[type] || 0)).toFixed(1);
    const rest = median(r.map((m) => Object.entries(m.share)
      .filter(([t]) => t !== "renderer" && t !== "gpu-process").reduce((a, [, v]) => a + v, 0))).toFixed(1);
    const rate = (k) => median(r.map((m) => m.rates[k])).toFixed(1);
    console.log(`${cases[i].label}: ${median(total).toFixed(1)} % of a core (${Math.min(...total).toFixed(1)} to ` +
                `${Math.max(...total).toFixed(1)} over ${rounds} rounds; renderer ${part("renderer")}, ` +
                `GPU ${part("gpu-process")}, the rest ${rest}); a second: ${rate(0)} paints, ` +
                `${rate(1)} timers, ${rate(2)} animation frames, ${rate(3)} readings`);
  }
} finally {
  await session.close();
}
