// The site served from 127.0.0.1 in a browser: Debian's Chromium headless (its software WebGL,
// SwiftShader), or with KELVARA_BROWSER=firefox Debian's Firefox ESR, which needs a display (its
// WebGL 2 runs on Mesa's llvmpipe there: run the tests under xvfb-run) and, for its AudioContext
// to run, a sound server (a null sink does). Firefox is driven over WebDriver BiDi through
// puppeteer-core, behind the few page calls of Playwright's that the tests use.
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { serveSite } from "../../tools/serve-site.mjs";

const flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  "--autoplay-policy=no-user-gesture-required", "--mute-audio"];

export const browserName = process.env.KELVARA_BROWSER || "chromium";

async function launchChromium() {
  const args = process.getuid && process.getuid() === 0 ? [...flags, "--no-sandbox"] : flags;
  const browser = await chromium.launch({ executablePath: process.env.KELVARA_CHROMIUM || "/usr/bin/chromium", args });
  return {
    newPage: (viewport, deviceScaleFactor) => browser.newPage({ viewport, deviceScaleFactor }),
    close: () => browser.close(),
  };
}

// A puppeteer page with the calls of a Playwright page the tests make.
function playwrightLike(page) {
  return Object.assign(page, {
    waitForFunction: (fn, arg, options = {}) =>
      Object.getPrototypeOf(page).waitForFunction.call(page, fn, { polling: "raf", ...options }, arg),
    textContent: (selector) => page.$eval(selector, (element) => element.textContent),
    check: async (selector) => {
      if (!(await page.$eval(selector, (element) => element.checked))) await page.click(selector);
    },
    addInitScript: (fn) => page.evaluateOnNewDocument(fn),
    screenshot: async () => Buffer.from(await Object.getPrototypeOf(page).screenshot.call(page)),
  });
}

async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: process.env.KELVARA_FIREFOX || "/usr/bin/firefox-esr", headless: false,
    // The page's clock to the microsecond (Firefox rounds it to the millisecond by default), for
    // the bench's frame times.
    extraPrefsFirefox: { "media.autoplay.default": 0, "media.autoplay.block-webaudio": false,
      "privacy.reduceTimerPrecision": false },
  });
  return {
    async newPage(viewport, deviceScaleFactor = 1) {
      const page = await browser.newPage();
      await page.setViewport({ ...viewport, deviceScaleFactor });
      return playwrightLike(page);
    },
    close: () => browser.close(),
  };
}

export async function openSite(siteDir) {
  const { server, url } = await serveSite(siteDir, 0);
  const browser = await (browserName === "firefox" ? launchFirefox() : launchChromium());
  return {
    url,
    async page(viewport = { width: 800, height: 600 }, deviceScaleFactor = 1) {
      const page = await browser.newPage(viewport, deviceScaleFactor);
      page.errors = [];
      page.on("pageerror", (error) => { page.errors.push(error.message); console.log(`page error: ${error.message}`); });
      return page;
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Takes the frames a deterministic run has handed to the page so far, as
// { phase, number, seconds, width, height, pixels }; the run goes on once they are taken.
export async function takeFrames(page) {
  const encoded = await page.evaluate(() => window.kelvaraTakeFrames().map((f) => {
    let text = "";
    for (let i = 0; i < f.pixels.length; i += 32768) text += String.fromCharCode.apply(null, f.pixels.subarray(i, i + 32768));
    return { phase: f.phase, number: f.number, seconds: f.seconds, width: f.width, height: f.height, data: btoa(text) };
  }));
  return encoded.map(({ data, ...frame }) => ({ ...frame, pixels: Buffer.from(data, "base64") }));
}

// Every frame of a deterministic run, taken as they come, and the run's result. onFrames, when
// given, sees each batch instead of the frames being kept.
export async function collectFrames(page, onFrames = null) {
  const frames = [];
  for (;;) {
    await page.waitForFunction(() => window.kelvaraResult || window.kelvaraFrames.length > 0, null,
      { timeout: 900000, polling: 250 });
    const done = await page.evaluate(() => window.kelvaraResult || null);
    const batch = await takeFrames(page);
    if (onFrames) onFrames(batch); else frames.push(...batch);
    if (done) return { frames, result: done };
  }
}
