// Web build costs, printed: the bytes of the first visit raw and as served (brotli, gzip), page
// load to the start screen's first frame and to the menu in headless Chromium, frame time of the
// play scene on the largest adventure level under SwiftShader, page memory.
// Usage: node web_bench.mjs BUILD_DIR   (bench/web_bench.sh runs it)
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { findChromium, launch, PHONE, serve, waitStatus } from "./harness.mjs";

const LARGEST_ADVENTURE_LEVEL = 179;  // bench/bench_levels.h LargestAdventureLevel()
const START_WAIT_MS = 1500;  // the start screen's wait (Startup::menuDelay)
const buildDir = process.argv[2];
const playwright = await import("playwright-core");
const executablePath = findChromium();
if (!executablePath) {
  console.log("web bench: no Chromium on PATH");
  process.exit(1);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;

// What a first visit downloads: the page, the game, its worker and manifest (scripts/web_stamp.mjs
// lists each file's bytes and compressed copies in site.json).
const site = JSON.parse(readFileSync(join(buildDir, "site.json"), "utf8"));
const visit = ["index.html", site.js, site.wasm, "sw.js", "manifest.webmanifest"].map((f) => site.files[f]);
const sum = (key) => visit.reduce((n, f) => n + (f[key] ?? f.bytes), 0);
console.log(`bundle: ${mb(sum("bytes"))} raw (target <= 3 MB), ${mb(sum("br"))} with brotli, ${mb(sum("gz"))} with gzip ` +
            `(wasm ${mb(site.files[site.wasm].bytes)} -> ${mb(site.files[site.wasm].br)})`);
const server = await serve(buildDir);
const browser = await launch(playwright.chromium, executablePath);

// A fresh profile each time: nothing cached, the network (loopback) fetches everything. The
// first run also starts the browser's GPU process.
const menus = [];
const firsts = [];
for (let i = 0; i < 5; i++) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.orbitFirstFrame > 0, null, { timeout: 60000 });
  menus.push(await page.evaluate(() => window.orbitFirstFrame));
  firsts.push(await page.evaluate(() => window.orbitFirstDraw));
  await context.close();
}
const runs = (xs) => xs.map((x) => x.toFixed(0)).join(", ");
console.log(`first frame (the start screen): ${median(firsts).toFixed(0)} ms after navigation (median of 5: ${runs(firsts)}; target <= 500 ms)`);
console.log(`first menu frame: ${median(menus).toFixed(0)} ms after navigation (median of 5: ${runs(menus)}); ` +
            `${median(menus.map((m, i) => m - firsts[i] - START_WAIT_MS)).toFixed(0)} ms after the start screen's ${START_WAIT_MS} ms wait`);

const context = await browser.newContext(PHONE);
const page = await context.newPage();
await page.goto(`${server.url}?theme=1&level=${LARGEST_ADVENTURE_LEVEL}&autoplay=1`);
const s = await waitStatus(page, (x) => x.cards > 0, "the board", 120000);
await page.waitForTimeout(6000);  // the opening camera move; then autoplay orbits and taps
const SAMPLE_MS = 30000;  // long enough for dozens of removals at a software rasteriser's pace
const sample = await page.evaluate((sampleMs) => new Promise((done) => {
  window.orbitFrames = [];
  const gaps = [];
  let last = performance.now();
  const end = last + sampleMs;
  function tick(t) {
    gaps.push(t - last);
    last = t;
    if (t < end) requestAnimationFrame(tick); else done({ gaps, work: window.orbitFrames });
  }
  requestAnimationFrame(tick);
}), SAMPLE_MS);
const drawn = sample.work.filter((w) => w[1] === 1).map((w) => w[0]);
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
console.log(`play scene, adventure level ${LARGEST_ADVENTURE_LEVEL + 1} (${s.cards} cards), 1170x2532 on SwiftShader: ` +
            `frame interval median ${median(sample.gaps).toFixed(1)} ms, ${(1000 * sample.gaps.length / SAMPLE_MS).toFixed(1)} fps; ` +
            `tick+draw (CPU) median ${drawn.length ? median(drawn).toFixed(1) : "-"} ms over ${drawn.length} drawn frames`);
if (drawn.length > 0) {
  const m = median(drawn);
  const p99 = quantile(drawn, 0.99);
  console.log(`removal hitch in the browser, ${SAMPLE_MS / 1000} s of autoplay after the opening: median ${m.toFixed(2)} ms, ` +
              `p95 ${quantile(drawn, 0.95).toFixed(2)}, p99 ${p99.toFixed(2)}, max ${Math.max(...drawn).toFixed(2)}; ` +
              `p99 / median ${(p99 / m).toFixed(2)} (bar 2.5)`);
}
// The page's own figures since it opened, as --stats writes them: no hitch at a removal means
// p99 <= 2.5 x median.
const stats = await page.evaluate(() => window.orbitpairs.stats());
const ms = stats.frame_ms;
console.log(`stats(): ${stats.frames_drawn} drawn, ${stats.frames_skipped} skipped; median ${ms.median.toFixed(2)} ms, ` +
            `p95 ${ms.p95.toFixed(2)}, p99 ${ms.p99.toFixed(2)}, max ${ms.max.toFixed(2)}; ` +
            `p99 / median ${(ms.p99 / ms.median).toFixed(2)} (bar 2.5)`);

const cdp = await context.newCDPSession(page);
await cdp.send("Performance.enable");
const metrics = Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
const wasm = await page.evaluate(() => (window.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0));
console.log(`memory: wasm heap ${kb(wasm)}, JS heap used ${kb(metrics.JSHeapUsedSize)} of ${kb(metrics.JSHeapTotalSize)}`);
await browser.close();
server.close();
