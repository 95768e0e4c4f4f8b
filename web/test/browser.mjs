// What the browser tests share: the site served on 127.0.0.1, Debian's chromium in headless mode
// driven by playwright-core (no browser download), and the page's canvas as RGB bytes.
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

export async function openBrowser(site, serveOptions = {}) {
  const server = await serve(site, 0, serveOptions);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base, browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Opens a program's page and collects every message the page's console shows and every error
// its scripts throw: a page in normal use logs nothing. options: viewport, touch (a touch screen,
// as a phone has one).
export async function openProgram(session, program, query = "", options = {}) {
  const context = await session.browser.newContext({
    viewport: options.viewport || { width: 1280, height: 1000 },
    hasTouch: !!options.touch, isMobile: !!options.touch,
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => errors.push(`console ${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${session.base}${program}.html${query}`);
  await page.waitForFunction(() => window.Module && (Module.gkPage.state.open || Module.gkPage.state.asking));
  return { page, errors };
}

// Waits until the program waits for a key with none queued, and the canvas shows what it drew.
export async function settle(page) {
  await page.waitForFunction(() => {
    const s = Module.gkPage.state;
    return (s.idle || s.ended) && s.paintedVersion === s.shownVersion;
  });
}

// The canvas as 800 x 600 RGB bytes.
export async function canvasRgb(page) {
  const b64 = await page.evaluate(() => {
    // Read through a copy made for reading, so that the page's own canvas is never read back.
    const copy = document.createElement("canvas");
    copy.width = 800;
    copy.height = 600;
    const context = copy.getContext("2d", { willReadFrequently: true });
    context.drawImage(document.getElementById("screen"), 0, 0);
    const rgba = context.getImageData(0, 0, 800, 600).data;
    const rgb = new Uint8Array(800 * 600 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
    }
    let s = "";
    for (let i = 0; i < rgb.length; i += 32768) s += String.fromCharCode(...rgb.subarray(i, i + 32768));
    return btoa(s);
  });
  return Buffer.from(b64, "base64");
}

// A finger on the page's touch screen: touches at viewport points, taps on the on-screen keys
// (named by the browser's key name or the key's own) and on the right-button toggle.
export async function touchScreen(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  const names = { Escape: "Esc", ArrowLeft: "Left", ArrowRight: "Right", ArrowUp: "Up", ArrowDown: "Down" };
  async function tap(selector) {
    const b = await page.locator(selector).boundingBox();
    if (!b) throw new Error(`nothing to tap at ${selector}`);
    await touch("touchStart", b.x + b.width / 2, b.y + b.height / 2);
    await touch("touchEnd", b.x + b.width / 2, b.y + b.height / 2);
  }
  const keyAt = async (key) => {
    const b = await page.locator(`.touch-key[data-key="${names[key] || key}"]`).boundingBox();
    if (!b) throw new Error(`no on-screen key ${key}`);
    return [b.x + b.width / 2, b.y + b.height / 2];
  };
  return {
    touch,
    tapKey: (key) => tap(`.touch-key[data-key="${names[key] || key}"]`),
    // One finger at a time: a key held, then let go.
    holdKey: async (key) => touch("touchStart", ...(await keyAt(key))),
    releaseKey: async (key) => touch("touchEnd", ...(await keyAt(key))),
    async toggleRight() {
      const before = await page.isChecked("#right-button");
      await tap(".right-button");
      await page.waitForFunction((b) => document.getElementById("right-button").checked !== b, before);
    },
  };
}
