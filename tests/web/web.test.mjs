// The show's web page in headless Chromium: the start screen, a real-time start with music, the
// picture fitted into the canvas, deterministic frames against kelvara-capture's, and a browser
// without WebGL 2.
//   KELVARA_SITE_DIR  the built site (build-web/site)     KELVARA_SHOW_DIR  the native show (build/show)
//   KELVARA_WEB_OUT   where the compared frames are written for looking (default: a temporary folder)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { PNG } from "pngjs";
import { collectFrames, openSite } from "./browser.mjs";
import { closeEnough, compareFrames, readPng, writePng } from "./frames.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const siteDir = process.env.KELVARA_SITE_DIR || resolve(here, "../../build-web/site");
const showDir = process.env.KELVARA_SHOW_DIR || resolve(here, "../../build/show");
const outDir = process.env.KELVARA_WEB_OUT || mkdtempSync(join(tmpdir(), "kelvara-web-"));
mkdirSync(outDir, { recursive: true });

const kLoading = 0, kFade = 1, kShow = 2;
// Each test's bound, as an option of the test itself (node 18's runner has no --test-timeout).
const minutes = (n) => ({ timeout: n * 60000 });
// The middle of each of the fourteen slots, in show seconds.
const slotTimes = [16.75, 39.75, 53.0, 63.3, 76.3, 92.5, 105.9, 119.45, 132.75, 146.0, 159.6, 173.3, 198.0, 219.35];
// A lower rate than the viewer's keeps the run short; both sides use it, so the frames are the same ones.
const fps = 10;
const loadingFrames = [0, 8, 30];  // the first loading step, one with the bar half full, one of the fade-out

let site;
before(async () => { site = await openSite(siteDir); });
after(async () => { await site?.close(); });

const screenshot = async (page) => PNG.sync.read(await page.screenshot());
const pixelAt = (png, x, y) => Array.from(png.data.subarray((y * png.width + x) * 4, (y * png.width + x) * 4 + 3));
const brightest = (png, x0, y0, x1, y1) => {
  let most = 0;
  for (let y = y0; y < y1; y += 3) for (let x = x0; x < x1; x += 3) most = Math.max(most, ...pixelAt(png, x, y));
  return most;
};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test("Start, with the focus, plays the loading screen, then slot 0 with the music running; Esc returns to Start",
  minutes(10), async () => {
  const page = await site.page();
  await page.goto(site.url);
  await page.waitForSelector("#start:not([hidden])");
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");
  assert.equal(await page.textContent("#information"), readFileSync(join(showDir, "tsv_kel.nfo"), "utf8"));

  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.kelvaraPhases.includes(2), null, { timeout: 180000 });
  assert.deepEqual((await page.evaluate(() => window.kelvaraPhases)).slice(0, 3), [kLoading, kFade, kShow]);
  assert.equal(await page.evaluate(() => window.kelvaraSound.context?.state), "running");

  // The show clock against the music heard, over a few seconds of slot 0.
  await page.waitForFunction(() => window.kelvaraOffsets.length >= 60, null, { timeout: 60000 });
  const offset = median(await page.evaluate(() => window.kelvaraOffsets));
  console.log(`show clock minus heard music: ${(offset * 1000).toFixed(1)} ms`);
  assert.ok(Math.abs(offset) < 0.25, `the music is ${offset} s away from the show clock`);

  await page.keyboard.press("Escape");
  await page.waitForSelector("#start:not([hidden])", { timeout: 30000 });
  assert.equal(await page.evaluate(() => document.getElementById("canvas").hidden), true);
  // and the show starts again from there
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.kelvaraPhases.includes(2), null, { timeout: 180000 });
  await page.close();
});

test("Start after Esc, again and again: one AudioContext, full screen left on Esc, the show from its start with the music in step",
  minutes(15), async () => {
  const page = await site.page();
  await page.addInitScript(() => {
    const Context = window.AudioContext;
    window.kelvaraContextsMade = 0;
    window.AudioContext = class extends Context {
      constructor(...args) { super(...args); ++window.kelvaraContextsMade; }
    };
  });
  await page.goto(site.url);
  for (let cycle = 0; cycle < 3; ++cycle) {
    await page.waitForSelector("#start:not([hidden])", { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.fullscreenElement), null, `cycle ${cycle}`);
    await page.check("#full-screen");
    await page.click("#start-button");
    await page.waitForFunction(() => window.kelvaraPhases.includes(2), null, { timeout: 180000 });
    assert.deepEqual((await page.evaluate(() => window.kelvaraPhases)).slice(0, 3), [kLoading, kFade, kShow]);
    assert.equal(await page.evaluate(() => document.fullscreenElement?.tagName), "HTML", `cycle ${cycle}`);
    assert.equal(await page.evaluate(() => window.kelvaraSound.context.state), "running", `cycle ${cycle}`);
    await page.waitForFunction(() => window.kelvaraOffsets.length >= 30, null, { timeout: 60000 });
    const offset = median(await page.evaluate(() => window.kelvaraOffsets));
    console.log(`cycle ${cycle}: show clock minus heard music: ${(offset * 1000).toFixed(1)} ms`);
    assert.ok(Math.abs(offset) < 0.25, `cycle ${cycle}: the music is ${offset} s away from the show clock`);
    await page.keyboard.press("Escape");
  }
  await page.waitForSelector("#start:not([hidden])", { timeout: 30000 });
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => window.kelvaraContextsMade), 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the canvas covers a wide page at the device's pixel ratio, the picture between black bars",
  minutes(5), async () => {
  const page = await site.page({ width: 900, height: 450 }, 2);
  await page.goto(site.url);
  await page.waitForSelector("#start:not([hidden])");
  await page.check("#no-sound");
  await page.click("#start-button");
  await page.waitForFunction(() => window.kelvaraPhases.includes(0), null, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]), [1800, 900]);
  assert.equal(await page.evaluate(() => window.kelvaraSound.context), null);
  // The loading picture, 4:3 in the middle (600 x 450 CSS pixels), pillar-boxed.
  const shot = await screenshot(page);
  assert.equal(shot.width, 1800);
  assert.deepEqual(pixelAt(shot, 50, 450), [0, 0, 0]);
  assert.deepEqual(pixelAt(shot, 1750, 450), [0, 0, 0]);
  assert.ok(brightest(shot, 400, 150, 1400, 750) > 40, "the loading picture is not drawn");
  await page.close();
});

test("frames across all fourteen slots match kelvara-capture's", minutes(20), async () => {
  const nativeDir = join(outDir, "native");
  const times = slotTimes.join(",");
  const native = promisify(execFile)(join(showDir, "kelvara-capture"),
    ["--data", showDir, "--at", times, "--fps", String(fps), "--loading", "--out", nativeDir], { maxBuffer: 1 << 26 });

  const page = await site.page();
  await page.goto(`${site.url}?at=${times}&fps=${fps}&loading=${loadingFrames.join(",")}`);
  const { frames, result } = await collectFrames(page);
  assert.equal(result.code, 0);
  await page.close();
  await native;

  assert.equal(frames.length, slotTimes.length + loadingFrames.length);
  const failures = [];
  for (const frame of frames) {
    const name = `${frame.phase === kShow ? "frame" : "loading"}-${String(frame.number).padStart(6, "0")}.png`;
    const result = compareFrames(frame, readPng(join(nativeDir, name)));
    writePng(join(outDir, `web-${name}`), frame);
    const line = `${name} ${frame.phase === kShow ? `t=${frame.seconds.toFixed(2)}` : ""} mean |diff| ` +
      `${result.meanAbs.map((m) => m.toFixed(3)).join("/")}, within 8: ${(result.within * 100).toFixed(3)} %`;
    console.log(line);
    // The loading picture is point-sampled with its texels' edges exactly on pixel centres, a tie
    // the two rasterisers break one row apart; only its mean difference is held to the bound.
    const passes = frame.phase === kShow ? closeEnough(result) : result.meanAbs.every((m) => m <= 2);
    if (!passes) failures.push(line);
  }
  assert.deepEqual(failures, [], `frames in ${outDir}`);
});

test("a browser without WebGL 2 gets a one-line message, not a blank canvas", minutes(5), async () => {
  const page = await site.page();
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === "webgl2" ? null : getContext.call(this, type, ...rest);
    };
  });
  const programRequests = [];
  page.on("request", (request) => { if (request.url().endsWith("kelvara.js")) programRequests.push(request.url()); });
  await page.goto(site.url);
  await page.waitForSelector("#message:not([hidden])");
  assert.match(await page.textContent("#message"), /WebGL 2/);
  assert.equal(await page.evaluate(() => document.getElementById("canvas").hidden), true);
  assert.equal(await page.evaluate(() => document.getElementById("start").hidden), true);
  assert.deepEqual(programRequests, []);
  await page.close();
});

test("opened from the file system, the page says it must be served and how", minutes(5), async () => {
  const page = await site.page();
  await page.goto(`file://${resolve(siteDir, "index.html")}`);
  await page.waitForSelector("#message:not([hidden])");
  const text = await page.textContent("#message");
  assert.match(text, /must be served/);
  assert.match(text, /tools\/dev\.sh web/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a bad address shows kelvara-capture's own message, ends the test run with it, and hands no frame",
  minutes(5), async () => {
  const run = promisify(execFile);
  const page = await site.page();
  const cases = [
    ["fps=0", ["--fps", "0"]],
    ["fps=-5", ["--fps", "-5"]],
    ["at=abc", ["--at", "abc"]],
    ["at=99999", ["--at", "99999"]],
    ["from=100&to=50", ["--from", "100", "--to", "50"]],
  ];
  for (const [address, args] of cases) {
    const capture = await run(join(showDir, "kelvara-capture"), args).then(() => null, (failure) => failure);
    assert.equal(capture?.code, 2, address);
    const reason = capture.stderr.match(/^kelvara-capture: (.*) \(see --help\)$/m)[1];
    await page.goto(`${site.url}?${address}`);
    await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 60000 });
    assert.deepEqual(await page.evaluate(() => window.kelvaraResult), { code: 2, report: "", error: reason }, address);
    assert.ok((await page.textContent("#message")).includes(reason), address);
    assert.equal(await page.evaluate(() => window.kelvaraFrames.length), 0, address);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a test run hands its frames as they are made and waits while the page holds a few", minutes(5), async () => {
  const page = await site.page();
  // Two seconds at 60 frames a second: far more frames than the page holds at a time.
  await page.goto(`${site.url}?from=20&to=22&fps=60`);
  const held = [];
  const numbers = [];
  const { result } = await collectFrames(page, (batch) => {
    held.push(batch.length);
    numbers.push(...batch.map((frame) => frame.number));
  });
  assert.equal(result.code, 0);
  const kHeldFrames = 16;
  assert.ok(Math.max(...held) <= kHeldFrames, `the page held ${Math.max(...held)} frames`);
  assert.equal(numbers.length, 120); // as kelvara-capture --from 20 --to 22 --fps 60 gives
  assert.deepEqual(numbers, numbers.map((_, i) => numbers[0] + i));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the page's bench counts the same draws a frame as kelvara-capture's", async () => {
  const counts = (report) => report.split("\n").filter((line) => /^\d+\s/.test(line))
    .map((line) => line.trim().split(/\s+/)).map((f) => ({ slot: f[0], frames: f[1], draws: f[5], glDraws: f[6] }));
  const native = await promisify(execFile)(join(showDir, "kelvara-capture"),
    ["--data", showDir, "--bench", "--at", "20", "--fps", "10"]);
  const page = await site.page();
  await page.goto(`${site.url}?bench&at=20&fps=10`);
  const { frames, result } = await collectFrames(page);
  await page.close();
  assert.equal(result.code, 0);
  assert.equal(frames.length, 0);
  const expected = counts(native.stdout + native.stderr);
  assert.ok(expected.length > 0 && Number(expected[0].draws) > 0, native.stdout);
  assert.deepEqual(counts(result.report), expected);
});
