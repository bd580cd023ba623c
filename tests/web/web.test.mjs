// The show's web page in headless Chromium: the start screen, a real-time start with music, the
// picture fitted into the canvas, deterministic frames against kelvara-capture's, and a browser
// without WebGL 2.
//   KELVARA_SITE_DIR  the built site (build-web/site)     KELVARA_SHOW_DIR  the native show (build/show)
//   KELVARA_WEB_OUT   where the compared frames are written for looking (default: a temporary folder)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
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

// The picture a seek arrived at in a real-time run (a PNG data address) as a frame.
const seekFrame = async (page) => {
  const address = await page.evaluate(() => window.kelvaraSeekFrame);
  const png = PNG.sync.read(Buffer.from(address.slice(address.indexOf(",") + 1), "base64"));
  return { width: png.width, height: png.height, pixels: png.data };
};
const captureAt = async (seconds, name) => {
  const dir = join(outDir, name);
  await promisify(execFile)(join(showDir, "kelvara-capture"), ["--data", showDir, "--at", String(seconds), "--out", dir]);
  return readPng(join(dir, readdirSync(dir).find((file) => file.startsWith("frame-"))));
};
// After each seek the page keeps its first picture and the moment it arrived at.
const nextSeek = async (page, seek) => {
  await page.evaluate(() => { window.kelvaraSeekFrame = null; });
  await seek();
  await page.waitForFunction(() => window.kelvaraSeekFrame !== null, null, { timeout: 120000 });
  return page.evaluate(() => window.kelvaraSeekAt);
};
const assertFrameAt = async (page, seconds, name) => {
  const frame = await seekFrame(page);
  writePng(join(outDir, `web-${name}.png`), frame);
  const result = compareFrames(frame, await captureAt(seconds, `native-${name}`));
  console.log(`${name} at ${seconds.toFixed(3)} s: mean |diff| ${result.meanAbs.map((m) => m.toFixed(3)).join("/")}, ` +
    `within 8: ${(result.within * 100).toFixed(3)} %`);
  assert.ok(closeEnough(result), `${name}: frames in ${outDir}`);
};

test("#t=120 starts the show at 120 s with the music from there, the frame kelvara-capture --at 120 gives",
  minutes(10), async () => {
  const page = await site.page({ width: 640, height: 480 });
  await page.addInitScript(() => { window.kelvaraKeepSeekFrame = true; });
  await page.goto(`${site.url}#t=120`);
  await page.waitForSelector("#start:not([hidden])");
  const started = await page.evaluate(() => performance.now());
  const at = await nextSeek(page, () => page.keyboard.press("Enter"));
  const times = await page.evaluate(() => window.kelvaraTimes);
  console.log(`#t=120: first frame ${((times.seekArrived - started) / 1000).toFixed(2)} s after Start, ` +
    `its seek ${((times.seekArrived - times.seekStarted) / 1000).toFixed(2)} s`);
  assert.ok(at >= 120 && at < 120 + 1 / 60, `arrived at ${at}`);
  await assertFrameAt(page, 120, "t120");

  await page.waitForFunction(() => window.kelvaraSound.startOffset !== null, null, { timeout: 60000 });
  const offset = await page.evaluate(() => window.kelvaraSound.startOffset);
  console.log(`music started at ${offset.toFixed(3)} s`);
  assert.ok(offset >= 120 && offset < 120.5, `the music started at ${offset} s`);
  await page.evaluate(() => { window.kelvaraOffsets.length = 0; });
  await page.waitForFunction(() => window.kelvaraOffsets.length >= 60, null, { timeout: 60000 });
  const lag = median(await page.evaluate(() => window.kelvaraOffsets));
  assert.ok(Math.abs(lag) < 0.25, `the music is ${lag} s away from the show clock`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a test run's ?t=120 hands frames from 120 s and plays the music from there", minutes(5), async () => {
  const page = await site.page();
  await page.goto(`${site.url}?t=120&to=120.05&sound`);
  const { frames, result } = await collectFrames(page);
  assert.equal(result.code, 0);
  assert.deepEqual(frames.map((frame) => frame.number), [7200, 7201, 7202]);
  // The run may end before the music is decoded: the start asked for is the program's.
  assert.equal(await page.evaluate(() => window.kelvaraSound.startFrom), frames[0].seconds);
  assert.equal(frames[0].seconds, 120);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("#t= past the show's end or not a number shows kelvara-capture's message for the moment", minutes(5), async () => {
  const run = promisify(execFile);
  const page = await site.page();
  for (const value of ["300", "abc", "-1"]) {
    const capture = await run(join(showDir, "kelvara-capture"), ["--from", value]).then(() => null, (failure) => failure);
    assert.equal(capture?.code, 2, value);
    const reason = capture.stderr.match(/^kelvara-capture: (.*) \(see --help\)$/m)[1].replace("--from", "t");
    await page.goto(`${site.url}#t=${value}`);
    await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 60000 });
    assert.deepEqual(await page.evaluate(() => window.kelvaraResult), { code: 2, report: "", error: reason }, value);
    assert.ok((await page.textContent("#message")).includes(reason), value);
    await page.goto("about:blank");
  }
  // #t= edited in the address bar is read again by the same rule.
  await page.goto(`${site.url}#t=20`);
  await page.waitForSelector("#start:not([hidden])");
  await page.evaluate(() => { location.hash = "#t=abc"; });
  await page.waitForFunction(() => window.kelvaraResult, null, { timeout: 60000 });
  assert.match(await page.textContent("#message"), /bad value for t: 'abc'/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Each seek restarts the show and runs it undrawn to the moment: frames of slots not played
// before in the page are kelvara-capture's.
test("the timeline: shown while the pointer moves, the slots marked, a click and the arrows seek, #t= follows",
  minutes(10), async () => {
  const page = await site.page({ width: 640, height: 480 });
  await page.addInitScript(() => { window.kelvaraKeepSeekFrame = true; });
  await page.goto(`${site.url}#t=20`);
  await page.waitForSelector("#start:not([hidden])");
  await page.check("#no-sound");
  await nextSeek(page, () => page.click("#start-button"));
  assert.equal(await page.evaluate(() => document.getElementById("timeline").hidden), true);
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 300);
  await page.waitForSelector("#timeline:not([hidden])");
  // The marks where the program's schedule starts each of the fourteen slots.
  const marks = await page.evaluate(() => [...document.querySelectorAll("#timeline .slot")].map((mark) => parseFloat(mark.style.left)));
  assert.equal(marks.length, 14);
  assert.equal(marks[0], 0);
  assert.ok(Math.abs(marks[1] - (100 * 33.5) / 222.783) < 0.1, `slot 1 marked at ${marks[1]} %`);
  assert.ok(marks.every((left, i) => i === 0 || left > marks[i - 1]));

  // To about 40 s by a click on the track.
  const box = await page.evaluate(() => {
    const { left, top, width, height } = document.querySelector("#timeline .track").getBoundingClientRect();
    return { left, top, width, height };
  });
  const clicked = await nextSeek(page, () => page.mouse.click(box.left + box.width * 0.18, box.top + box.height / 2));
  assert.ok(Math.abs(clicked - 222.783 * 0.18) < 1, `the click went to ${clicked} s`);
  await assertFrameAt(page, clicked, "click");
  assert.equal(await page.evaluate(() => location.hash), `#t=${Math.floor(clicked)}`);

  // Ten seconds on with the arrow key, ten back with the other; the show's keys still count.
  const before = await page.evaluate(() => window.kelvaraSeekAt);
  const ahead = await nextSeek(page, () => page.keyboard.press("ArrowRight"));
  assert.ok(ahead - before >= 10 && ahead - before < 11, `ArrowRight went from ${before} to ${ahead} s`);
  await assertFrameAt(page, ahead, "arrow");
  const back = await nextSeek(page, () => page.keyboard.press("ArrowLeft"));
  assert.ok(ahead - back >= 9 && ahead - back <= 10, `ArrowLeft went from ${ahead} to ${back} s`);
  // The address follows the show as it plays on, and the timeline hides when the pointer rests.
  await page.waitForFunction((t) => location.hash === `#t=${t}`, Math.floor(back) + 2, { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById("timeline").hidden, null, { timeout: 30000 });
  await page.keyboard.press("Escape");
  await page.waitForSelector("#start:not([hidden])", { timeout: 30000 });
  assert.deepEqual(page.errors, []);
  await page.close();
});
