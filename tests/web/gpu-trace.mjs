// Where a Chromium bench frame's time goes, from Chromium's own tracing: per show slot, the
// median frame period and, of it, the time the page's thread spends outside its wait for the
// frame (the module and its WebGL calls), the GPU process's own part of the wait (decoding the
// commands, ANGLE) and ANGLE's wait for SwiftShader to finish drawing the frame
// (ContextVk::finishImpl), which is SwiftShader's own drawing.
//   node tests/web/gpu-trace.mjs [SITE_DIR] [AT]
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveSite } from "../../tools/serve-site.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const siteDir = resolve(process.argv[2] || join(here, "../../build-web/site"));
const at = Number(process.argv[3] || 100);
const fps = 60;
const slotStarts = [0, 33.5, 46, 60, 66.6, 86, 99, 112.8, 126.1, 139.4, 152.6, 166.6, 180, 216];

const { server, url } = await serveSite(siteDir, 0);
const args = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: process.env.KELVARA_CHROMIUM || "/usr/bin/chromium", args });
let trace;
try {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  await browser.startTracing(page, { categories: ["gpu", "gpu.angle"] });
  await page.goto(`${url}?fps=${fps}&bench&loading=0&at=${at}`);
  await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 3600000, polling: 1000 });
  trace = JSON.parse((await browser.stopTracing()).toString());
} finally {
  await browser.close();
  server.close();
}

const events = (trace.traceEvents || trace).filter((e) => e.ph === "X");
const byName = (name) => events.filter((e) => e.name === name).sort((a, b) => a.ts - b.ts);
// One wait a show frame; the first read is the loading frame's.
const waits = byName("GLES2::ReadPixels").slice(1);
const finishes = byName("ContextVk::finishImpl");
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
const slots = new Map();
let f = 0;
for (let k = 1; k < waits.length; ++k) {
  const wait = waits[k], end = wait.ts + wait.dur;
  let drawing = 0;
  while (f < finishes.length && finishes[f].ts < end) {
    if (finishes[f].ts >= wait.ts) drawing += finishes[f].dur;
    ++f;
  }
  const period = end - (waits[k - 1].ts + waits[k - 1].dur);
  const seconds = k / fps;
  const slot = slotStarts.filter((s) => s <= seconds).length - 1;
  if (!slots.has(slot)) slots.set(slot, { period: [], page: [], gpu: [], drawing: [] });
  const s = slots.get(slot);
  s.period.push(period / 1000);
  s.page.push((period - wait.dur) / 1000);
  s.gpu.push((wait.dur - drawing) / 1000);
  s.drawing.push(drawing / 1000);
}
console.log("slot  frames  period ms  page ms  GPU process ms  SwiftShader ms  SwiftShader share");
for (const [slot, s] of slots) {
  const [period, page, gpu, drawing] = [s.period, s.page, s.gpu, s.drawing].map(median);
  console.log(`${String(slot).padEnd(5)} ${String(s.period.length).padStart(6)} ${period.toFixed(2).padStart(10)} ${page.toFixed(2).padStart(8)}`
    + ` ${gpu.toFixed(2).padStart(15)} ${drawing.toFixed(2).padStart(15)} ${(100 * drawing / period).toFixed(0).padStart(16)} %`);
}
