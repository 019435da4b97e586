// Serves the web build the way a static host should (`make serve`): each file's .br or .gz copy
// when the browser takes that encoding, the game's hashed files as immutable, everything else
// (the page, its worker, manifest and icons) as no-cache, so that a new build is seen on the
// next launch; revalidation answers 304 when nothing changed. Node's standard library only.
// Usage: node scripts/serve_web.mjs BUILD_DIR [--host 127.0.0.1] [--port 8080]
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
};
const STAMPED = /\.[0-9a-f]{12}\.[a-z]+$/;  // scripts/web_stamp.mjs's names
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

/// The Cache-Control a file is served with.
export function cacheControlFor(name) {
  return STAMPED.test(name) ? "public, max-age=31536000, immutable" : "no-cache";
}

// The encodings the request accepts, by name ("br", "gzip"); q=0 refuses one.
function accepted(header) {
  const names = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

/// A server for `site.root` (changeable while it runs, as a deploy would change the files).
/// `site.offline = true` drops every connection; with `record`, `site.requests` lists
/// { path, status, encoding, bytes } of each answer.
export function createSiteServer(root, { record = false, log = null } = {}) {
  const site = { root: resolve(root), offline: false, requests: [] };
  const server = createServer((req, res) => {
    if (site.offline) {
      req.socket.destroy();
      return;
    }
    const answer = (status, headers, file, encoding) => {
      const bytes = file ? statSync(file).size : 0;
      if (record) site.requests.push({ path: req.url, status, encoding: encoding || null, bytes: status === 200 ? bytes : 0 });
      if (log) log(`${req.method} ${req.url} ${status}${encoding ? ` ${encoding}` : ""}`);
      res.writeHead(status, headers);
      if (status !== 200 || req.method === "HEAD") {
        res.end(status >= 400 ? `${status}\n` : undefined);
        return;
      }
      createReadStream(file).pipe(res);
    };
    if (req.method !== "GET" && req.method !== "HEAD") {
      answer(405, { allow: "GET, HEAD" });
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      answer(400, {});
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const base = site.root;
    const file = normalize(join(base, path));
    if (!(file === base || file.startsWith(base + sep)) || !existsSync(file) || !statSync(file).isFile() ||
        file.endsWith(".part")) {
      answer(404, { "content-type": "text/plain" });
      return;
    }
    const name = file.slice(base.length + 1);
    const headers = {
      "content-type": TYPES[extname(file)] || "application/octet-stream",
      "cache-control": cacheControlFor(name),
    };
    let served = file;
    let encoding = null;
    const compressed = ENCODINGS.some(([, suffix]) => existsSync(file + suffix));
    if (compressed) {
      headers.vary = "Accept-Encoding";
      const takes = accepted(req.headers["accept-encoding"]);
      for (const [coding, suffix] of ENCODINGS) {
        if (takes.has(coding) && existsSync(file + suffix)) {
          served = file + suffix;
          encoding = coding;
          headers["content-encoding"] = coding;
          break;
        }
      }
    }
    const stat = statSync(served);
    headers.etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ""}"`;
    headers["last-modified"] = stat.mtime.toUTCString();
    const match = req.headers["if-none-match"];
    if (match && match.split(",").some((tag) => tag.trim().replace(/^W\//, "") === headers.etag)) {
      answer(304, headers, null, encoding);
      return;
    }
    headers["content-length"] = stat.size;
    answer(200, headers, served, encoding);
  });
  return { server, site };
}

/// Starts a server for `root` on `host`:`port` (0: any free port); resolves to
/// { url, site, close }.
export async function serveSite(root, { host = "127.0.0.1", port = 0, record = false, log = null } = {}) {
  const { server, site } = createSiteServer(root, { record, log });
  await new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, ok);
  });
  const shownHost = host.includes(":") ? `[${host}]` : host;
  return { url: `http://${shownHost}:${server.address().port}/`, site, close: () => new Promise((ok) => server.close(ok)) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (flag, fallback) => {
    const at = args.indexOf(flag);
    if (at < 0) return fallback;
    const value = args[at + 1];
    args.splice(at, 2);
    return value;
  };
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8080"));
  const root = args[0];
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node scripts/serve_web.mjs BUILD_DIR [--host 127.0.0.1] [--port 8080]");
    process.exit(2);
  }
  if (!existsSync(join(root, "site.json"))) {
    console.error(`serve: ${root} has no stamped web build: run 'make web' first`);
    process.exit(1);
  }
  try {
    const { url } = await serveSite(root, { host, port, log: (line) => console.log(line) });
    console.log(`serving ${root}/ on ${url}`);
  } catch (e) {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  }
}
