// Where the browser's time goes in a bench run: the CPU time of every thread of the browser's
// processes from the page's start to the run's end, by process kind and thread name (Linux
// /proc). In Chromium the GPU process holds the WebGL command decoder and SwiftShader, whose
// drawing runs on its own worker threads; the renderer's main thread runs the module and its
// WebGL calls.
//   node tests/web/thread-times.mjs [SITE_DIR] [AT]   (KELVARA_BROWSER=firefox: Firefox ESR, under xvfb-run)
import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { browserName, openSite } from "./browser.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const siteDir = resolve(process.argv[2] || join(here, "../../build-web/site"));
const at = Number(process.argv[3] || 100);
const ticksPerSecond = 100; // USER_HZ on Linux

function read(path) {
  try { return readFileSync(path, "utf8"); } catch { return null; }
}

// Map of "process kind / thread name" to CPU seconds, over the browser's processes.
function snapshot() {
  const times = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    const cmdline = read(`/proc/${pid}/cmdline`);
    if (!cmdline || !cmdline.includes(browserName === "firefox" ? "firefox" : "chromium")) continue;
    const kind = (cmdline.match(/--type=([a-z-]+)/) || [null, cmdline.includes("-contentproc") ? "content" : "browser"])[1];
    let tasks = [];
    try { tasks = readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const tid of tasks) {
      const stat = read(`/proc/${pid}/task/${tid}/stat`);
      if (!stat) continue;
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")).replace(/[0-9]+$/, "#");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const seconds = (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
      const key = `${kind} / ${name}`;
      times.set(key, (times.get(key) || 0) + seconds);
    }
  }
  return times;
}

const site = await openSite(siteDir);
try {
  const page = await site.page({ width: 640, height: 480 });
  const before = snapshot();
  const start = Date.now();
  await page.goto(`${site.url}?fps=60&bench&loading=0&at=${at}`);
  await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 3600000, polling: 1000 });
  const after = snapshot();
  const wall = (Date.now() - start) / 1000;
  const rows = [...after].map(([key, s]) => [key, s - (before.get(key) || 0)]).filter(([, s]) => s >= 0.05);
  rows.sort((a, b) => b[1] - a[1]);
  const total = rows.reduce((a, [, s]) => a + s, 0);
  console.log(`${wall.toFixed(1)} s of wall time, ${total.toFixed(1)} s of CPU time in the browser's threads`);
  for (const [key, s] of rows) console.log(`  ${key.padEnd(48)} ${s.toFixed(2)} s  ${(100 * s / total).toFixed(1)} %`);
} finally {
  await site.close();
}
