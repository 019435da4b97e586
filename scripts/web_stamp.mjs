// Lays out the web build for serving: the linked game (orbitpairs.js and .wasm, as emscripten
// wrote them) is copied under names that carry a hash of its content, the page and the service
// worker are written from web/ with those names, the worker's cache name and the hash of every
// file it keeps stamped in, and each large file gets a .br and a .gz copy beside it. Run again
// on the same folder it writes the same files; files of an earlier stamp are removed.
// Usage: node scripts/web_stamp.mjs WEB_SOURCE_DIR BUILD_DIR
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, readdirSync, readFileSync, renameSync, statSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error("usage: node scripts/web_stamp.mjs WEB_SOURCE_DIR BUILD_DIR");
  process.exit(2);
}

// Hex digits of SHA-256 in a stamped name, and in the worker's check of each file it keeps.
const NAME_DIGITS = 12;
const CHECK_DIGITS = 16;
// Smaller files gain too little from compression to be worth a second copy.
const COMPRESS_FROM_BYTES = 1024;
const COMPRESSIBLE = /\.(html|js|wasm|webmanifest|json)$/;
const STAMPED = /^orbitpairs\.[0-9a-f]{12}\.(js|wasm)(\.br|\.gz)?$/;

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const read = (path) => {
  if (!existsSync(path)) {
    console.error(`web stamp: ${path} is missing`);
    process.exit(1);
  }
  return readFileSync(path);
};

// Whole files only: a server reading the folder meanwhile sees the old file or the new one.
function writeWhole(path, bytes) {
  writeFileSync(`${path}.part`, bytes);
  renameSync(`${path}.part`, path);
}

function fillIn(template, values, name) {
  return template.replace(/@ORBIT_([A-Z_]+)@/g, (all, key) => {
    if (!(key in values)) {
      console.error(`web stamp: ${name} names @ORBIT_${key}@, which the stamp does not know`);
      process.exit(1);
    }
    return values[key];
  });
}

// The .br and .gz copies of `name`. A stamped name is its content: copies already there are kept.
function compress(name, bytes) {
  if (!COMPRESSIBLE.test(name) || bytes.length < COMPRESS_FROM_BYTES) return {};
  const path = join(out, name);
  if (!STAMPED.test(name) || !existsSync(`${path}.br`)) {
    writeWhole(`${path}.br`, brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        [constants.BROTLI_PARAM_MODE]: name.endsWith(".wasm") ? constants.BROTLI_MODE_GENERIC : constants.BROTLI_MODE_TEXT,
      },
    }));
  }
  if (!STAMPED.test(name) || !existsSync(`${path}.gz`)) writeWhole(`${path}.gz`, gzipSync(bytes, { level: 9 }));
  return { br: statSync(`${path}.br`).size, gz: statSync(`${path}.gz`).size };
}

const site = { files: {} };
const kept = {};  // what the worker keeps: name -> hash
function place(name, bytes) {
  if (!existsSync(join(out, name)) || !readFileSync(join(out, name)).equals(bytes)) writeWhole(join(out, name), bytes);
  site.files[name] = { bytes: bytes.length, ...compress(name, bytes) };
}

// The game first, under its hashed names, so that no page names a file not yet there.
const game = {};
for (const kind of ["js", "wasm"]) {
  const bytes = read(join(out, `orbitpairs.${kind}`));
  const name = `orbitpairs.${sha256(bytes).slice(0, NAME_DIGITS)}.${kind}`;
  place(name, bytes);
  game[kind] = { name, bytes };
  kept[name] = sha256(bytes).slice(0, CHECK_DIGITS);
}

// The manifest and icons keep their names: the browser asks for them again (no-cache).
const icons = readdirSync(source).filter((f) => f.endsWith(".png")).sort();
for (const name of ["manifest.webmanifest", ...icons]) {
  const bytes = read(join(source, name));
  place(name, bytes);
  kept[name] = sha256(bytes).slice(0, CHECK_DIGITS);
}

const page = Buffer.from(fillIn(read(join(source, "index.html")).toString("utf8"), {
  JS: game.js.name,
  WASM: game.wasm.name,
  WASM_BYTES: String(game.wasm.bytes.length),
}, "index.html"));
// Kept under the address a launch asks for ("./", the manifest's start_url), whose download
// the worker then only revalidates.
kept["./"] = sha256(page).slice(0, CHECK_DIGITS);

// The cache is named after everything in it, so any change makes a new worker and a new cache.
const files = Object.fromEntries(Object.entries(kept).sort(([a], [b]) => a.localeCompare(b)));
const cache = `orbitpairs-${sha256(JSON.stringify(files)).slice(0, NAME_DIGITS)}`;
const worker = Buffer.from(fillIn(read(join(source, "sw.js")).toString("utf8"), {
  CACHE: JSON.stringify(cache),
  FILES: JSON.stringify(files),
}, "sw.js"));
place("index.html", page);
place("sw.js", worker);  // last: a worker is only installed once all it keeps is in place

// Files of an earlier stamp go.
for (const name of readdirSync(out)) {
  if (STAMPED.test(name) && !(name.replace(/\.(br|gz)$/, "") in site.files)) unlinkSync(join(out, name));
}

site.js = game.js.name;
site.wasm = game.wasm.name;
site.cache = cache;
writeWhole(join(out, "site.json"), `${JSON.stringify(site, null, 2)}\n`);
const total = (key) => Object.values(site.files).reduce((sum, f) => sum + (f[key] ?? f.bytes), 0);
console.log(`web stamp: ${site.js}, ${site.wasm}, cache ${cache}; ${(total("bytes") / 1048576).toFixed(2)} MB, ` +
            `${(total("br") / 1048576).toFixed(2)} MB with brotli, ${(total("gz") / 1048576).toFixed(2)} MB with gzip`);
