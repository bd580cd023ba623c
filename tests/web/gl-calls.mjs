// The WebGL calls a frame makes, by name: every method of the page's WebGL 2 context is counted
// from the page's start through a bench run to show second AT, and divided by its show frames;
// also the bytes of buffer data handed over a frame.
//   node tests/web/gl-calls.mjs [SITE_DIR] [AT]   (KELVARA_BROWSER=firefox: Firefox ESR, under xvfb-run)
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { openSite } from "./browser.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const siteDir = resolve(process.argv[2] || join(here, "../../build-web/site"));
const at = Number(process.argv[3] || 100);

const site = await openSite(siteDir);
try {
  const page = await site.page({ width: 640, height: 480 });
  await page.addInitScript(() => {
    const counts = new Map();
    let bytes = 0;
    const proto = WebGL2RenderingContext.prototype;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== "function" || name === "constructor") continue;
      const original = d.value;
      proto[name] = function (...args) {
        counts.set(name, (counts.get(name) || 0) + 1);
        // Bytes handed over: (target, offset, data[, srcOffset, length]).
        if (name === "bufferSubData" || name === "bufferData")
          bytes += typeof args[1] === "number" && name === "bufferData" ? 0 : args[4] ?? args[2]?.byteLength ?? 0;
        return original.apply(this, args);
      };
    }
    window.kelvaraGlCounts = () => ({ ...Object.fromEntries(counts), bytes });
  });
  await page.goto(`${site.url}?fps=60&bench&loading=0&at=${at}`);
  await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 3600000, polling: 1000 });
  await page.evaluate(() => window.kelvaraTakeFrames());
  const { result, counts: { bytes, ...counts } } = await page.evaluate(() => ({ result: window.kelvaraResult, counts: window.kelvaraGlCounts() }));
  const total = Object.values(counts).reduce((a, b) => a + b, 0);
  const frames = result.report.split("\n").filter((l) => /^\d+\s+\d+/.test(l)).reduce((a, l) => a + Number(l.split(/\s+/)[1]), 0);
  console.log(`${total} WebGL calls in ${frames} show frames (with start-up): ${(total / frames).toFixed(1)} a frame`);
  console.log(`buffer data handed over: ${(bytes / frames / 1024).toFixed(1)} KiB a frame`);
  for (const [name, n] of Object.entries(counts).sort((a, b) => b[1] - a[1]))
    console.log(`  ${name.padEnd(28)} ${(n / frames).toFixed(2)}`);
} finally {
  await site.close();
}
