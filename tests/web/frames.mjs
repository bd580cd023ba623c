// Frames as the tests see them: RGBA pixels, read from and written to PNG, and compared within
// the tolerance two different software rasterisers need.
import { readFileSync, writeFileSync } from "node:fs";
import { PNG } from "pngjs";

export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  return { width: png.width, height: png.height, pixels: png.data };
}

export function writePng(file, frame) {
  const png = new PNG({ width: frame.width, height: frame.height });
  frame.pixels.copy ? frame.pixels.copy(png.data) : png.data.set(frame.pixels);
  writeFileSync(file, PNG.sync.write(png));
}

// Mean absolute difference of each colour channel (levels), and the share of pixels whose
// every colour channel is within `near` levels.
export function compareFrames(a, b, near = 8) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const sums = [0, 0, 0];
  let within = 0;
  const count = a.width * a.height;
  for (let i = 0; i < count * 4; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.pixels[i + c] - b.pixels[i + c]);
      sums[c] += d;
      worst = Math.max(worst, d);
    }
    if (worst <= near) ++within;
  }
  return { meanAbs: sums.map((s) => s / count), within: within / count };
}

// The comparison the browser's frames must pass against the native ones.
export function closeEnough(result) {
  return result.meanAbs.every((m) => m <= 2) && result.within >= 0.99;
}
