// The site's local server: what it answers to requests a browser, a typo or a probe may send, and
// that it serves on after each.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdirSync, mkdtempSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serveSite } from "../../tools/serve-site.mjs";

let server, port;
const outside = mkdtempSync(join(tmpdir(), "kelvara-serve-"));
const site = join(outside, "site");

before(async () => {
  mkdirSync(join(site, "sub"), { recursive: true });
  for (const [name, body] of [["index.html", "<p>show"], ["kelvara.wasm", "\0asm"], ["kelvara.data", "data"],
    ["kelvara.js", "1;"], ["sub/index.html", "<p>sub"]]) writeFileSync(join(site, name), body);
  writeFileSync(join(outside, "secret.txt"), "secret");
  symlinkSync(join(outside, "secret.txt"), join(site, "out.txt"));
  symlinkSync(outside, join(site, "out-dir"));
  symlinkSync(join(site, "kelvara.js"), join(site, "in.js"));
  ({ server } = await serveSite(site, 0));
  port = server.address().port;
});
after(() => server.close());

function get(path, method = "GET") {
  return new Promise((done, fail) => {
    request({ host: "127.0.0.1", port, path, method }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ status: response.statusCode, type: response.headers["content-type"], body: Buffer.concat(chunks).toString() }));
    }).on("error", fail).end();
  });
}

test("files inside the site are served with their content types", { timeout: 60000 }, async () => {
  const cases = [
    ["/", 200, "text/html; charset=utf-8", "<p>show"],
    ["/sub/", 200, "text/html; charset=utf-8", "<p>sub"],
    ["/kelvara.wasm", 200, "application/wasm", "\0asm"],
    ["/kelvara.data", 200, "application/octet-stream", "data"],
    ["/kelvara.js?v=1", 200, "text/javascript", "1;"],
    ["/in.js", 200, "text/javascript", "1;"], // a link that stays inside
  ];
  for (const [path, status, type, body] of cases)
    assert.deepEqual(await get(path), { status, type, body }, path);
});

test("a malformed, unknown or outside request gets 400, 404 or 405, and the server serves on", { timeout: 60000 },
  async () => {
  const cases = [
    ["/%", 400], ["/%E0%A4%A", 400], ["*", 400], ["http://127.0.0.1/index.html", 400],
    ["/missing.js", 404], ["/sub", 404], ["/..%2fsecret.txt", 404], ["/sub/%2e%2e/%2e%2e/secret.txt", 404],
    ["/../secret.txt", 404], ["/out.txt", 404], ["/out-dir/secret.txt", 404], ["/index.html%00.js", 400],
    ["/%5c..%5csecret.txt", 400],
  ];
  for (const [path, status] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    assert.ok(!answer.body.includes("secret"), path);
    assert.equal((await get("/")).status, 200, `after ${path}`);
  }
  assert.equal((await get("/", "POST")).status, 405);
  assert.equal((await get("/kelvara.js", "HEAD")).status, 200);
});
