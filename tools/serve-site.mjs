// Serves a static site on 127.0.0.1, as any static web host would: files only, no special headers.
//   node tools/serve-site.mjs DIR [PORT]     prints the address; PORT 0 (the default 8080 taken) picks one
// Only GET and HEAD of files inside DIR are answered; a link that leads out of DIR is not followed.
// A request it cannot read is answered 400, anything else it will not serve 404, and it serves on.
import { createServer } from "node:http";
import { readFile, realpath, stat } from "node:fs/promises";
import { realpathSync } from "node:fs";
import { extname, join, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".svg": "image/svg+xml",
};

// The request's path as a file name below the site, or null when it cannot be one.
function requestedPath(url) {
  if (!url.startsWith("/")) return null;
  let path;
  try {
    path = decodeURIComponent(url.split(/[?#]/, 1)[0]);
  } catch {
    return null;
  }
  if (path.includes("\0") || path.includes("\\")) return null;
  return path.endsWith("/") ? path + "index.html" : path;
}

// The file's real path when it is a file inside root, else null.
async function fileInside(root, path) {
  if (path.split("/").includes("..")) return null;
  try {
    const file = await realpath(join(root, path));
    if (!file.startsWith(root + sep) || !(await stat(file)).isFile()) return null;
    return file;
  } catch {
    return null;
  }
}

async function answer(root, request, response) {
  const path = requestedPath(request.url);
  if (path === null) return response.writeHead(400).end("bad request");
  if (request.method !== "GET" && request.method !== "HEAD") return response.writeHead(405, { Allow: "GET, HEAD" }).end();
  const file = await fileInside(root, path);
  const body = file && (await readFile(file).catch(() => null));
  if (!body) return response.writeHead(404).end("not found");
  response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Content-Length": body.length });
  response.end(request.method === "HEAD" ? undefined : body);
}

// Resolves with { server, url } once listening.
export function serveSite(dir, port = 0) {
  const root = realpathSync(dir);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir) {
    console.error("usage: node tools/serve-site.mjs DIR [PORT]");
    process.exit(2);
  }
  const { url } = await serveSite(dir, Number(process.argv[3] ?? 8080)).catch(() => serveSite(dir, 0));
  console.log(`Kelvara is served at ${url}  (Ctrl+C stops)`);
}
