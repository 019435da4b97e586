// The web build's folder and its server, without a browser: scripts/web_stamp.mjs on a small
// made-up build (hashed names, the page and worker filled in, compressed copies, a second stamp
// after one file changed) and scripts/serve_web.mjs answering it (encodings, Cache-Control,
// revalidation, paths outside the folder). Usage: node --test web/test/site_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { serveSite } from "../../scripts/serve_web.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const stampScript = join(repo, "scripts", "web_stamp.mjs");
const sha = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The real page, worker, manifest and icons; a made-up game large enough to be compressed.
function madeUpBuild() {
  const dir = mkdtempSync(join(tmpdir(), "orbit-site-"));
  writeFileSync(join(dir, "orbitpairs.js"), `var Module;\n${"/* the game's glue */\n".repeat(200)}`);
  writeFileSync(join(dir, "orbitpairs.wasm"), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(20000, 7)]));
  return dir;
}
const stamp = (dir) => execFileSync(process.execPath, [stampScript, join(repo, "web"), dir], { encoding: "utf8" });
const site = (dir) => JSON.parse(readFileSync(join(dir, "site.json"), "utf8"));
// The worker's stamped cache name and file list.
function workerOf(dir) {
  const text = readFileSync(join(dir, "sw.js"), "utf8");
  return {
    cache: JSON.parse(text.match(/const CACHE = (".*?");/)[1]),
    files: JSON.parse(text.match(/const FILES = (\{.*?\});/)[1]),
  };
}

describe("stamping the build", () => {
  let dir;
  before(() => {
    dir = madeUpBuild();
    stamp(dir);
  });
  after(() => rmSync(dir, { recursive: true, force: true }));

  test("the game is named by its content and the page names those files", () => {
    const s = site(dir);
    assert.equal(s.js, `orbitpairs.${sha(readFileSync(join(dir, "orbitpairs.js"))).slice(0, 12)}.js`);
    assert.equal(s.wasm, `orbitpairs.${sha(readFileSync(join(dir, "orbitpairs.wasm"))).slice(0, 12)}.wasm`);
    const page = readFileSync(join(dir, "index.html"), "utf8");
    assert.ok(page.includes(`"${s.js}"`) && page.includes(`"${s.wasm}"`));
    assert.ok(page.includes(`var WASM_BYTES = ${readFileSync(join(dir, "orbitpairs.wasm")).length};`));
    for (const text of [page, readFileSync(join(dir, "sw.js"), "utf8")]) assert.doesNotMatch(text, /@ORBIT_/);
  });

  test("the worker keeps every file of the build, each with its own hash", () => {
    const { cache, files } = workerOf(dir);
    const s = site(dir);
    assert.match(cache, /^orbitpairs-[0-9a-f]{12}$/);
    assert.deepEqual(Object.keys(files).sort(), ["apple-touch-icon.png", "icon-192.png", "icon-512.png",
      "icon-maskable-512.png", "./", "manifest.webmanifest", s.js, s.wasm].sort());
    for (const [name, hash] of Object.entries(files))
      assert.ok(sha(readFileSync(join(dir, name === "./" ? "index.html" : name))).startsWith(hash), name);
  });

  test("large files have .br and .gz copies of the same bytes; small ones none", () => {
    const s = site(dir);
    for (const name of [s.js, s.wasm, "index.html", "sw.js"]) {
      const raw = readFileSync(join(dir, name));
      assert.deepEqual(brotliDecompressSync(readFileSync(join(dir, `${name}.br`))), raw, `${name}.br`);
      assert.deepEqual(gunzipSync(readFileSync(join(dir, `${name}.gz`))), raw, `${name}.gz`);
      assert.equal(s.files[name].br, readFileSync(join(dir, `${name}.br`)).length);
    }
    for (const name of ["icon-192.png", "manifest.webmanifest"]) assert.ok(!existsSync(join(dir, `${name}.br`)), name);
  });

  test("a second stamp of the same build writes the same files", () => {
    const before = Object.fromEntries(readdirSync(dir).map((f) => [f, sha(readFileSync(join(dir, f)))]));
    stamp(dir);
    const again = Object.fromEntries(readdirSync(dir).map((f) => [f, sha(readFileSync(join(dir, f)))]));
    assert.deepEqual(again, before);
  });

  test("a changed file gets a new name and a new cache; the old copies go, the unchanged stay", () => {
    const next = mkdtempSync(join(tmpdir(), "orbit-site-next-"));
    try {
      cpSync(dir, next, { recursive: true });
      const first = site(next);
      writeFileSync(join(next, "orbitpairs.js"), `${readFileSync(join(next, "orbitpairs.js"))}window.second = 1;\n`);
      stamp(next);
      const second = site(next);
      assert.notEqual(second.js, first.js);
      assert.equal(second.wasm, first.wasm);
      assert.notEqual(workerOf(next).cache, workerOf(dir).cache);
      assert.ok(readFileSync(join(next, "index.html"), "utf8").includes(second.js));
      const names = readdirSync(next);
      assert.ok(!names.some((f) => f.startsWith(first.js)), "the old js and its copies are removed");
      assert.ok(names.includes(second.wasm) && names.includes(`${second.wasm}.br`));
    } finally {
      rmSync(next, { recursive: true, force: true });
    }
  });

  test("a build without the game stops with a clear line", () => {
    const empty = mkdtempSync(join(tmpdir(), "orbit-site-empty-"));
    try {
      assert.throws(() => execFileSync(process.execPath, [stampScript, join(repo, "web"), empty], { stdio: "pipe" }),
                    (e) => e.status === 1 && /orbitpairs\.js is missing/.test(String(e.stderr)));
    } finally {
      rmSync(empty, { recursive: true, force: true });
    }
  });
});

// One GET: { status, headers, body } with the body as sent (still encoded).
function get(url, headers = {}) {
  return new Promise((done, fail) => {
    request(url, { headers }, (res) => {
      const parts = [];
      res.on("data", (p) => parts.push(p));
      res.on("end", () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", fail).end();
  });
}

describe("serving the build", () => {
  let dir;
  let server;
  before(async () => {
    dir = madeUpBuild();
    stamp(dir);
    server = await serveSite(dir);
  });
  after(async () => {
    await server.close();
    rmSync(dir, { recursive: true, force: true });
  });

  test("each file in the encoding asked for, with the Cache-Control a static host should send", async () => {
    const s = site(dir);
    const immutable = "public, max-age=31536000, immutable";
    const cases = [
      // path, Accept-Encoding, the file sent, Content-Encoding, Cache-Control
      ["", "gzip, deflate, br", "index.html.br", "br", "no-cache"],
      ["index.html", "gzip", "index.html.gz", "gzip", "no-cache"],
      ["sw.js", "br;q=0, gzip", "sw.js.gz", "gzip", "no-cache"],
      [s.wasm, "br", `${s.wasm}.br`, "br", immutable],
      [s.js, "", s.js, undefined, immutable],
      [s.js, "identity", s.js, undefined, immutable],
      ["icon-192.png", "br", "icon-192.png", undefined, "no-cache"],
      ["manifest.webmanifest", "br", "manifest.webmanifest", undefined, "no-cache"],
    ];
    for (const [path, accept, file, encoding, cacheControl] of cases) {
      const r = await get(server.url + path, { "accept-encoding": accept });
      const what = `${path || "/"} with "${accept}"`;
      assert.equal(r.status, 200, what);
      assert.equal(r.headers["content-encoding"], encoding, what);
      assert.equal(r.headers["cache-control"], cacheControl, what);
      assert.deepEqual(r.body, readFileSync(join(dir, file)), what);
      if (existsSync(join(dir, `${path || "index.html"}.br`))) assert.equal(r.headers.vary, "Accept-Encoding", what);
    }
    assert.equal((await get(server.url + s.wasm)).headers["content-type"], "application/wasm");
  });

  test("revalidation answers 304 while the file is the same, 200 once it changed", async () => {
    const first = await get(`${server.url}sw.js`, { "accept-encoding": "br" });
    const again = await get(`${server.url}sw.js`, { "accept-encoding": "br", "if-none-match": first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const plain = await get(`${server.url}sw.js`, { "if-none-match": first.headers.etag });
    assert.equal(plain.status, 200, "another encoding is another entity");
  });

  test("nothing outside the folder, nothing half written, only GET and HEAD", async () => {
    writeFileSync(join(dir, "index.html.part"), "half");
    for (const path of ["../package.json", "%2e%2e/%2e%2e/etc/passwd", "missing.js", "index.html.part"])
      assert.equal((await get(server.url + path)).status, 404, path);
    assert.equal((await get(`${server.url}%E0%A4%A`)).status, 400);
    const post = await new Promise((done) => request(server.url, { method: "POST" }, (res) => done(res.statusCode)).end());
    assert.equal(post, 405);
  });
});
