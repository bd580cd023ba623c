// Figures of the web build in headless Chromium (KELVARA_BROWSER=firefox: Firefox ESR, under
// xvfb-run): the site's sizes, the time from opening the page to its first loading frame, and
// per-slot frame times and draws over the whole show, or up to show second AT (60 frames a second
// unless asked; each frame waited for, so its time is the renderer's real cost), as kelvara-capture
// --bench does.
//   node tests/web/bench.mjs [SITE_DIR] [FPS] [AT]   (compare: kelvara-capture --bench --fps FPS [--at AT])
import { statSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { openSite } from "./browser.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const siteDir = resolve(process.argv[2] || process.env.KELVARA_SITE_DIR || join(here, "../../build-web/site"));
const fps = Number(process.argv[3] || 60);
const at = process.argv[4] ? `&at=${process.argv[4]}` : "";

for (const file of ["kelvara.wasm", "kelvara.js", "kelvara.data"])
  console.log(`${file}: ${(statSync(join(siteDir, file)).size / 1024).toFixed(0)} KiB`);

const site = await openSite(siteDir);
try {
  const page = await site.page({ width: 640, height: 480 });
  // No show frame is handed over in a bench; the first loading frame is.
  await page.goto(`${site.url}?fps=${fps}&bench&loading=0${at}`);
  await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 3600000, polling: 1000 });
  await page.evaluate(() => window.kelvaraTakeFrames());
  const { result, firstLoading } = await page.evaluate(() => ({ result: window.kelvaraResult, firstLoading: window.kelvaraTimes.loading }));
  console.log(`opening the page to the first loading frame: ${firstLoading.toFixed(0)} ms`);
  console.log(result.report);
} finally {
  await site.close();
}
