// What the browser tests share: the site served on 127.0.0.1, Debian's chromium in headless mode
// driven by playwright-core (no browser download), and the page's canvas as RGB bytes.
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

export async function openBrowser(site) {
  const server = await serve(site);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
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

// Opens a program's page and collects every error the page's console or scripts report.
export async function openProgram(session, program, query = "") {
  const page = await session.browser.newPage({ viewport: { width: 1000, height: 800 } });
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${session.base}${program}.html${query}`);
  await page.waitForFunction(() => window.Module && (Module.gkPage.state.open || Module.gkPage.state.asking));
  if (await page.evaluate(() => Module.gkPage.state.open)) await page.focus("#screen");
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
    const c = document.getElementById("screen");
    const rgba = c.getContext("2d").getImageData(0, 0, 800, 600).data;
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
