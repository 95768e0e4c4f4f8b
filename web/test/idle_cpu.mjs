// node web/test/idle_cpu.mjs [SITE] [SECONDS]: the CPU that each program's page costs while the
// program waits (free_rect, free_box and point_pairs for a key, ladder_box with its form
// untouched, surface_split for its console answer and then for its first vertex), as a share of
// one core summed over the processes of the browser it starts, measured over SECONDS (default 10) from /proc;
// about:blank for comparison. Prints figures; asserts nothing.
import { openBrowser } from "./browser.mjs";
import { browserTicks } from "./cpu.mjs";

const site = process.argv[2] || "build/web/site";
const seconds = Number(process.argv[3] || 10);
const tick = 100;  // clock ticks a second, as /proc counts them

async function measure(page, label) {
  await page.waitForTimeout(1000);
  const t0 = browserTicks(), w0 = Date.now();
  const p0 = await page.evaluate(() => window.Module?.gkPage?.state.paints ?? 0);
  await page.waitForTimeout(seconds * 1000);
  const t1 = browserTicks(), w1 = Date.now();
  const p1 = await page.evaluate(() => window.Module?.gkPage?.state.paints ?? 0);
  const share = (100 * (t1 - t0)) / tick / ((w1 - w0) / 1000);
  console.log(`${label}: ${share.toFixed(1)} % of a core, ${(((p1 - p0) * 1000) / (w1 - w0)).toFixed(1)} paints a second`);
}

const session = await openBrowser(site);
try {
  const blank = await session.browser.newPage();
  await measure(blank, "about:blank");
  await blank.close();
  for (const program of ["free_rect", "free_box", "point_pairs", "ladder_box", "surface_split"]) {
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await page.goto(`${session.base}${program}.html?clock=1`);
    await page.waitForFunction(() => window.Module && (Module.gkPage.state.idle || Module.gkPage.state.asking ||
                                                       Module.gkPage.state.frames > 10));
    await measure(page, `${program}${program === "surface_split" ? " (asking)" : ""}`);
    if (program === "surface_split") {
      await page.fill("#console-line", "0");
      await page.press("#console-line", "Enter");
      await page.waitForFunction(() => Module.gkPage.state.open);
      await measure(page, "surface_split (waiting for a vertex)");
    }
    await page.close();
  }
} finally {
  await session.close();
}
