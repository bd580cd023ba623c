// Headless Chromium (Debian's, its software WebGL) on the site served from 127.0.0.1.
import { chromium } from "playwright-core";
import { serveSite } from "../../tools/serve-site.mjs";

const flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  "--autoplay-policy=no-user-gesture-required", "--mute-audio"];

export async function openSite(siteDir) {
  const { server, url } = await serveSite(siteDir, 0);
  const args = process.getuid && process.getuid() === 0 ? [...flags, "--no-sandbox"] : flags;
  const browser = await chromium.launch({ executablePath: process.env.KELVARA_CHROMIUM || "/usr/bin/chromium", args });
  return {
    url,
    browser,
    async page(viewport = { width: 800, height: 600 }) {
      const page = await browser.newPage({ viewport });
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
