// node web/serve.mjs SITE [PORT]: serves the site's files on 127.0.0.1 (PORT, or a free one) and
// prints the address. Also used by the browser tests. Each file goes with its type, an ETag and
// Last-Modified (a request that names them gets 304), and gzip-compressed when the browser takes
// gzip; the files are read and compressed again only when they change on disk.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { createHash } from "node:crypto";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".css": "text/css", ".png": "image/png",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".css"]);

// options.types: file types to send in place of the usual ones (a test of a careless server);
// options.onRequest(path): told of each request.
export function serve(site, port = 0, options = {}) {
  const root = resolve(site);
  const typeOf = (file) => ({ ...types, ...options.types })[extname(file)] || "application/octet-stream";
  const cache = new Map();  // file -> { mtimeMs, size, body, gzip, etag, modified }
  async function load(file) {
    const info = await stat(file);
    if (!info.isFile()) throw new Error("not a file");
    const known = cache.get(file);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
    const body = await readFile(file);
    const entry = {
      mtimeMs: info.mtimeMs, size: info.size, body,
      gzip: compressible.has(extname(file)) ? gzipSync(body, { level: 9 }) : null,
      etag: `"${createHash("sha1").update(body).digest("hex").slice(0, 20)}"`,
      modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString(),
    };
    cache.set(file, entry);
    return entry;
  }
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://host").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    options.onRequest?.(path);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    let entry;
    try {
      entry = await load(file);
    } catch {
      response.writeHead(404).end("not found");
      return;
    }
    const headers = {
      "Content-Type": typeOf(file),
      "Cache-Control": "no-cache",  // kept, but checked again on each use
      ETag: entry.etag, "Last-Modified": entry.modified, Vary: "Accept-Encoding",
    };
    const match = request.headers["if-none-match"];
    const since = request.headers["if-modified-since"];
    if (match ? match.split(/\s*,\s*/).includes(entry.etag)
              : since && Date.parse(since) >= Date.parse(entry.modified)) {
      response.writeHead(304, headers).end();
      return;
    }
    const gzip = entry.gzip && /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const body = gzip ? entry.gzip : entry.body;
    if (gzip) headers["Content-Encoding"] = "gzip";
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2] || "build/web/site";
  const server = await serve(site, Number(process.argv[3] || 0));
  console.log(`serving ${resolve(site)} on http://127.0.0.1:${server.address().port}/`);
}
