// The memory a whole-show test-mode run holds in headless Chromium: every frame at FPS frames a
// second handed to the page and taken from it (dropped here, as a harness that streams them to
// disk would), the page's JavaScript heap and the program's memory sampled on each take, and the
// resident size of the browser's processes once a second.
//   node tests/web/memory.mjs [SITE_DIR] [FPS]
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { openSite } from "./browser.mjs";

const here = new URL(".", import.meta.url).pathname;
const siteDir = resolve(process.argv[2] || process.env.KELVARA_SITE_DIR || join(here, "../../build-web/site"));
const fps = Number(process.argv[3] || 60);
const mib = (bytes) => (bytes / 1048576).toFixed(0);

// The resident bytes of every process below this one (the browser and its helpers).
function residentBelow(root) {
  const parents = new Map(), resident = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const status = readFileSync(`/proc/${name}/status`, "utf8");
      parents.set(Number(name), Number(status.match(/^PPid:\s+(\d+)/m)[1]));
      resident.set(Number(name), Number((status.match(/^VmRSS:\s+(\d+)/m) || [0, 0])[1]) * 1024);
    } catch { /* gone meanwhile */ }
  }
  const below = (pid) => { for (let p = parents.get(pid); p; p = parents.get(p)) if (p === root) return true; return false; };
  let total = 0;
  for (const [pid, bytes] of resident) if (below(pid)) total += bytes;
  return total;
}

const site = await openSite(siteDir);
try {
  const page = await site.page({ width: 640, height: 480 });
  const started = Date.now();
  let frames = 0, peakPage = 0, peakResident = 0, firstPage = 0, lastPage = 0, firstResident = 0, lastResident = 0;
  const timer = setInterval(() => {
    lastResident = residentBelow(process.pid);
    peakResident = Math.max(peakResident, lastResident);
    if (!firstResident && frames >= 600) firstResident = lastResident;
  }, 1000);
  await page.goto(`${site.url}?from=0&fps=${fps}`);
  for (;;) {
    await page.waitForFunction(() => window.kelvaraResult || window.kelvaraFrames.length > 0, null, { timeout: 3600000, polling: 50 });
    const taken = await page.evaluate(() => ({
      done: Boolean(window.kelvaraResult), count: window.kelvaraTakeFrames().length,
      bytes: (performance.memory ? performance.memory.usedJSHeapSize : 0) + Module.HEAPU8.length,
    }));
    frames += taken.count;
    peakPage = Math.max(peakPage, taken.bytes);
    if (!firstPage && frames >= 600) firstPage = taken.bytes;
    lastPage = taken.bytes;
    if (taken.done) break;
  }
  clearInterval(timer);
  console.log(`${frames} frames at ${fps} fps in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  console.log(`page (JS heap + program memory): ${mib(firstPage)} MiB after 600 frames, ${mib(lastPage)} MiB at the end, peak ${mib(peakPage)} MiB`);
  console.log(`browser processes, resident: ${mib(firstResident)} MiB after 600 frames, ${mib(lastResident)} MiB at the end, peak ${mib(peakResident)} MiB`);
} finally {
  await site.close();
}
