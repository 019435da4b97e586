// The web build in headless Chromium at a phone's size, with real touch events on the canvas:
// the first visit (each file downloaded once, compressed; the loading screen in the start
// screen's colour), the device's safe area, the menu, the level grid, challenge level 0 cleared
// by ?autoplay=1 and its record after a reload (and persistent storage asked for), a pinch that
// zooms, a level left by reloading mid-level and continued, the page again with the network gone
// (the offline cache), damaged storage, the console's levels, scripted steps and the state
// report, an update from one build to the next, and a browser without WebGL 2.
// Usage: node browser_test.mjs BUILD_DIR [--shots DIR]   (exit 0 passed, 1 failed, 77 skipped)
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { findChromium, launch, PHONE, rect, serve, waitStatus } from "./harness.mjs";

const buildDir = process.argv[2];
const shotsAt = process.argv.indexOf("--shots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
let playwright;
try {
  playwright = await import("playwright-core");
} catch {
  console.log("SKIP: playwright-core is not installed (ORBIT_WEB_DEPS=1 bash scripts/deps.sh)");
  process.exit(77);
}
const executablePath = findChromium();
if (!executablePath) {
  console.log("SKIP: no Chromium on PATH (ORBIT_WEB_DEPS=1 bash scripts/deps.sh installs it)");
  process.exit(77);
}

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = JSON.parse(readFileSync(join(buildDir, "site.json"), "utf8"));
const server = await serve(buildDir);
const browser = await launch(playwright.chromium, executablePath);
const context = await browser.newContext(PHONE);
// Counts the page's requests for persistent storage, and answers them as a browser that refuses.
await context.addInitScript(() => {
  window.orbitPersistAsked = 0;
  if (navigator.storage) {
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => { window.orbitPersistAsked++; return Promise.resolve(false); };
  }
});
const page = await context.newPage();
const errors = [];
page.on("pageerror", (e) => errors.push(String(e)));
const consoleLines = [];  // { type, text }: the game's log lines reach the console at their own level
page.on("console", (m) => {
  consoleLines.push({ type: m.type(), text: m.text() });
  if (process.env.ORBIT_WEB_VERBOSE) console.log(`page (${m.type()}):`, m.text());
});
let passed = 0;
let failed = 0;
const step = (name) => console.log(`-- ${name}`);
function check(ok, what) {
  if (ok) { passed++; console.log(`ok   ${what}`); } else { failed++; console.log(`FAIL ${what}`); }
}
async function shot(name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  const path = join(shots, name);
  await page.screenshot({ path });
  // A busy picture at the device's 1170 x 2532 pixels can be large: then at CSS pixels.
  if (statSync(path).size > 400 * 1024) await page.screenshot({ path, scale: "css" });
}

// Taps the middle of a widget with a real touch, again until `done` holds (a menu may still be
// locked for a moment after it opens).
async function tapUntil(path, done, what) {
  for (let i = 0; i < 40; i++) {
    const r = await rect(page, path);
    if (r && r.shown) {
      await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
      for (let k = 0; k < 8; k++) {
        await page.waitForTimeout(100);
        const s = await page.evaluate(() => window.orbitStatus());
        if (done(s)) return s;
      }
    } else {
      await page.waitForTimeout(250);
    }
  }
  throw new Error(`tapping ${path} never led to ${what}`);
}
const inPlay = (s) => s.scene === "MainGame" || s.scene === "MainGame1";

// A returning player and two new builds, each a copy of this one with its js changed and
// stamped again: the page in use stays whole while the next build installs, the player is told
// and switches; a build still waiting at the next launch takes over at once. Only what changed
// is downloaded.
async function updateToNextBuild() {
  const player = await browser.newContext(PHONE);
  const p = await player.newPage();
  p.on("pageerror", (e) => errors.push(String(e)));
  const builds = [];
  const nextBuild = (mark) => {
    const dir = mkdtempSync(join(tmpdir(), "orbit-next-build-"));
    builds.push(dir);
    cpSync(buildDir, dir, { recursive: true, filter: (f) => !/CMakeFiles|host-include|generated|\.o$|\.a$/.test(f) });
    writeFileSync(join(dir, "orbitpairs.js"), `${readFileSync(join(dir, "orbitpairs.js"), "utf8")}\nwindow.orbitBuild = "${mark}";\n`);
    execFileSync(process.execPath, [join(repo, "scripts", "web_stamp.mjs"), join(repo, "web"), dir], { stdio: "pipe" });
    return { dir, ...JSON.parse(readFileSync(join(dir, "site.json"), "utf8")) };
  };
  const running = () => p.evaluate(() => ({
    js: [...document.scripts].map((x) => x.getAttribute("src")).find((x) => x && x.startsWith("orbitpairs.")),
    build: window.orbitBuild || "first",
  }));
  try {
    await p.goto(server.url);
    await waitStatus(p, (x) => x.scene === "Menu", "the menu");
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });

    // A deploy caught halfway (a file that is not the one the new worker names): the worker
    // is not installed, and the page goes on with the build it has.
    const broken = nextBuild("broken");
    writeFileSync(join(broken.dir, broken.js), "window.orbitBuild = 'half';\n");
    rmSync(join(broken.dir, `${broken.js}.br`));
    rmSync(join(broken.dir, `${broken.js}.gz`));
    server.site.root = broken.dir;
    await p.reload();
    await waitStatus(p, (x) => x.scene === "Start" || x.scene === "Menu", "the page after a broken deploy");
    const outcome = await p.evaluate(() => navigator.serviceWorker.getRegistration().then((reg) => new Promise((done) => {
      const watch = (w) => w.addEventListener("statechange", () => {
        if (w.state === "redundant" || w.state === "installed") done(w.state);
      });
      if (reg.installing) watch(reg.installing);
      reg.addEventListener("updatefound", () => watch(reg.installing));
      if (!reg.installing) reg.update().catch(() => {});
      setTimeout(() => done("still installing"), 20000);
    })));
    const still = await running();
    check(outcome === "redundant" && still.build === "first" && await p.locator("#update").isHidden(),
          `a build whose files do not match is not installed (${outcome}); the page keeps its own (${still.build})`);

    const second = nextBuild("second");
    let from = server.site.requests.length;
    server.site.root = second.dir;
    await p.reload();
    await waitStatus(p, (x) => x.scene === "Start" || x.scene === "Menu", "the page after the deploy");
    await p.waitForSelector("#update:not([hidden])", { timeout: 30000 });
    const before = await running();
    check(before.build === "first" && before.js === site.js,
          `while the new build installs the page runs the old one, whole (${before.js}, ${before.build})`);
    check(answers(second.js, from).filter((r) => r.status === 200).length === 1 &&
          answers(second.wasm, from).length === 0,
          "the new build's changed file is downloaded once, its unchanged wasm not at all");
    const button = await p.locator("#update").boundingBox();
    await p.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    // Two page loads (the switch reloads): on a loaded machine SwiftShader takes its time.
    await p.waitForFunction(() => window.orbitBuild === "second", null, { timeout: 60000 });
    await waitStatus(p, (x) => x.scene === "Start" || x.scene === "Menu", "the new build");
    const after = await running();
    check(after.js === second.js, `a tap on "A new version is ready" runs the new build (${after.js})`);

    const third = nextBuild("third");
    server.site.root = third.dir;
    await p.reload();
    await p.waitForSelector("#update:not([hidden])", { timeout: 30000 });
    from = server.site.requests.length;
    await p.reload();  // the next launch, the banner never tapped
    await p.waitForFunction(() => window.orbitBuild === "third", null, { timeout: 60000 });
    await waitStatus(p, (x) => x.scene === "Start" || x.scene === "Menu", "the third build");
    check((await running()).js === third.js, "a new version left waiting takes over at the next launch");
    check(answers(third.js, from).length === 0, "the waiting build runs from its cache");
  } finally {
    server.site.root = buildDir;
    await player.close();
    for (const dir of builds) rmSync(dir, { recursive: true, force: true });
  }
}

// Two fingers on the canvas moving apart, through the DevTools protocol's touch events.
async function pinch(from, to) {
  const cdp = await context.newCDPSession(page);
  const points = (d) => [{ x: 195 - d, y: 470, id: 1 }, { x: 195 + d, y: 470, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(from) });
  for (let i = 1; i <= 12; i++) {
    await page.waitForTimeout(50);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(from + ((to - from) * i) / 12) });
  }
  await page.waitForTimeout(100);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The answers the server gave for `path` since request `from` of the log.
const answers = (path, from = 0) => server.site.requests.slice(from).filter((r) => r.path === `/${path}`);

try {
  step("first visit");
  await page.goto(server.url);
  let s = await waitStatus(page, (x) => x.scene === "Start", "the start screen");
  await page.waitForFunction(() => document.getElementById("loading").hidden, null, { timeout: 5000 }).catch(() => {});
  // The start screen's corner, as drawn, against the page's own background.
  const corner = await page.screenshot({ clip: { x: 2, y: 2, width: 1, height: 1 }, scale: "css", type: "png" });
  const page0 = await page.evaluate(() => ({
    background: getComputedStyle(document.body).backgroundColor,
    loading: document.getElementById("loading").hidden,
    bar: document.querySelector("#progress > div").style.width,
  }));
  const drawn = await page.evaluate(async (png) => {
    const image = await createImageBitmap(new Blob([new Uint8Array(png)], { type: "image/png" }));
    const c = new OffscreenCanvas(1, 1).getContext("2d");
    c.drawImage(image, 0, 0);
    const [r, g, b] = c.getImageData(0, 0, 1, 1).data;
    return `rgb(${r}, ${g}, ${b})`;
  }, [...corner]);
  check(page0.background === drawn, `the page's background is the start screen's colour (${page0.background}, drawn ${drawn})`);
  check(page0.loading && parseFloat(page0.bar) === 100, `the loading bar went to the end and gave way to the game (${page0.bar})`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  for (const name of [site.js, site.wasm]) {
    const got = answers(name).filter((r) => r.status === 200);
    check(got.length === 1 && got[0].encoding === "br",
          `${name} was downloaded once, with brotli (${got.map((r) => r.encoding).join(", ") || "never"})`);
  }
  const downloads = {};
  for (const r of server.site.requests) if (r.status === 200) downloads[r.path] = (downloads[r.path] || 0) + 1;
  const twice = Object.keys(downloads).filter((path) => downloads[path] > 1);
  check(twice.length === 0, `the first visit, worker included, downloads each file once${twice.length ? ": not " + twice.join(", ") : ""}`);
  const wasmEntry = await page.evaluate((n) => performance.getEntriesByName(new URL(n, location.href).href)[0]?.toJSON(), site.wasm);
  check(wasmEntry && wasmEntry.encodedBodySize < wasmEntry.decodedBodySize / 2,
        `the game arrived compressed (${wasmEntry && wasmEntry.encodedBodySize} of ${wasmEntry && wasmEntry.decodedBodySize} bytes)`);

  step("menu");
  s = await waitStatus(page, (x) => x.scene === "Menu", "the menu");
  check(await page.evaluate(() => window.orbitPersistAsked === 0), "no persistent storage asked for before a record");
  check(s.width === 1170 && s.height === 2532, `canvas at the device's pixel ratio (${s.width}x${s.height})`);
  await page.waitForTimeout(1500);
  await shot("web_menu.png");
  // Turned sideways and back: the canvas follows.
  await page.setViewportSize({ width: 844, height: 390 });
  s = await waitStatus(page, (x) => x.width === 2532 && x.height === 1170, "the turned canvas", 10000).catch(() => s);
  check(s.width === 2532 && s.height === 1170, `the canvas follows a rotation (${s.width}x${s.height})`);
  await page.setViewportSize(PHONE.viewport);
  await waitStatus(page, (x) => x.width === 1170 && x.height === 2532, "the canvas turned back", 10000);

  step("rotation relayout");
  // The state report (CSS pixels) after a turn: the menu laid out again for the turned window,
  // every widget inside it.
  {
    await page.setViewportSize({ width: 844, height: 390 });
    await waitStatus(page, (x) => x.width === 2532, "the turned canvas", 10000);
    await page.waitForTimeout(300);
    const turned = await page.evaluate(() => window.orbitpairs.state());
    check(turned && turned.window.w === 844 && turned.window.h === 390,
          `the state report follows the rotation (${turned && turned.window.w}x${turned && turned.window.h})`);
    const outside = (turned ? turned.widgets : []).filter((w) => !w.covered && (w.rect.x < -2 || w.rect.y < -2 ||
      w.rect.x + w.rect.w > 846 || w.rect.y + w.rect.h > 392));
    check(turned && turned.widgets.length > 0 && outside.length === 0,
          `every menu widget inside the turned window (${outside.map((w) => w.name).join(", ") || "all inside"})`);
    await page.setViewportSize(PHONE.viewport);
    await waitStatus(page, (x) => x.width === 1170, "the canvas turned back", 10000);
  }

  step("safe area");
  const cdp0 = await context.newCDPSession(page);
  const overridden = await cdp0.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
    .then(() => true, (e) => { console.log(`SKIP safe area: this Chromium cannot set it (${e.message})`); return false; });
  if (overridden) {
    s = await waitStatus(page, (x) => x.safe.top > 0, "the insets", 10000).catch(() => s);
    check(s.safe.top === 141 && s.safe.bottom === 102 && s.safe.left === 0 && s.safe.right === 0,
          `the device's insets reach the game in device pixels (${JSON.stringify(s.safe)})`);
    await cdp0.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
    s = await waitStatus(page, (x) => x.safe.top === 0 && x.safe.bottom === 0, "the insets gone", 10000).catch(() => s);
    check(s.safe.top === 0 && s.safe.bottom === 0, "without insets the whole canvas is safe");
  }

  step("grid and level 0, by touch");
  await tapUntil("MenuGroup/pb_challenge", (x) => x.scene === "LevelChallenge", "the level grid");
  s = await tapUntil("MenuPanel/Canvas/GellsGroup/Cell0", inPlay, "the play scene");
  s = await waitStatus(page, (x) => inPlay(x) && x.cards > 0, "the board");
  check(true, `challenge level 0 started in ${s.scene} with ${s.cards} cards`);
  if (shots) {
    await page.waitForTimeout(5000);  // the opening camera move
    await shot("web_play.png");
  }

  step("pinch");
  // The level's opening camera move takes a few seconds; until it ends the board takes no input.
  const before = (await page.evaluate(() => window.orbitStatus())).zoom;
  let after = before;
  for (let i = 0; i < 10 && after === before; i++) {
    await pinch(40, 150);
    await page.waitForTimeout(300);
    after = (await page.evaluate(() => window.orbitStatus())).zoom;
    if (after === before) await page.waitForTimeout(1000);
  }
  check(after !== before, `a pinch changes the zoom (${before} -> ${after})`);

  step("leave mid-level by reloading, then continue");
  const cardsLeft = (await page.evaluate(() => window.orbitStatus())).cards;
  await page.reload();
  await waitStatus(page, (x) => x.scene === "Menu", "the menu after the reload");
  s = await tapUntil("MenuGroup/pb_continue", inPlay, "the continued game");
  s = await waitStatus(page, (x) => inPlay(x) && x.cards > 0, "the continued board");
  check(s.cards === cardsLeft, `the continued game has the cards it was left with (${s.cards} of ${cardsLeft})`);

  step("clear level 0 with ?autoplay=1");
  await page.goto(server.url + "?autoplay=1");
  await waitStatus(page, (x) => x.scene === "Menu", "the menu");
  await tapUntil("MenuGroup/pb_challenge", (x) => x.scene === "LevelChallenge", "the level grid");
  await tapUntil("MenuPanel/Canvas/GellsGroup/Cell0", inPlay, "the play scene");
  s = await waitStatus(page, (x) => x.autoplay === "cleared" || x.autoplay === "failed", "the level's end", 240000);
  check(s.autoplay === "cleared", `autoplay cleared challenge level 0 (${s.autoplay})`);
  await page.waitForTimeout(1000);
  check(await page.evaluate(() => window.orbitPersistAsked === 1), "the first record asks once for persistent storage");

  step("the record after a reload");
  await page.goto(server.url);
  await waitStatus(page, (x) => x.scene === "Menu", "the menu");
  await tapUntil("MenuGroup/pb_challenge", (x) => x.scene === "LevelChallenge", "the level grid");
  let score = null;
  for (let i = 0; i < 30 && !(score && score.text); i++) {
    await page.waitForTimeout(200);
    score = await rect(page, "MenuPanel/Canvas/GellsGroup/Cell0/ScoreText");
  }
  check(score && score.text !== "", `the grid shows level 0's record (score "${score && score.text}")`);
  await page.waitForTimeout(800);
  await shot("web_grid.png");

  step("offline");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  server.offline.on = true;
  await page.reload();
  s = await waitStatus(page, (x) => x.scene === "Menu", "the menu without a network");
  check(s.scene === "Menu", "the page starts without a network after its first load");
  server.offline.on = false;

  step("damaged storage");
  await page.evaluate(() => localStorage.setItem("orbitpairs.prefs", "{\"SelMode\": 1, trunc"));
  await page.reload();
  await waitStatus(page, (x) => x.scene === "Menu", "the menu over damaged preferences");
  const kept = await page.evaluate(() => localStorage.getItem("orbitpairs.prefs.damaged"));
  check(kept === "{\"SelMode\": 1, trunc", "damaged preferences are kept aside and the game starts anyway");
  check(consoleLines.some((l) => l.type === "warning" && l.text.startsWith("warning: prefs: localStorage")),
        "the damaged storage is a console warning");

  step("simulated adverts, single-threaded");
  await page.goto(server.url + "?ads=demo");
  s = await waitStatus(page, (x) => x.scene === "Menu", "the menu with simulated adverts");
  await page.waitForTimeout(1500);  // the adverts load after half a second
  check(s.scene === "Menu", "the page runs with ?ads=demo");

  step("scripted steps and the state report");
  await page.goto(server.url);
  await waitStatus(page, (x) => x.scene === "Menu", "the menu");
  let report = await page.evaluate(() => window.orbitpairs.state());
  check(report && report.window.w === 390 && report.window.h === 844,
        `the state report is in CSS pixels (${report && report.window.w}x${report && report.window.h})`);
  const help = report.widgets.find((w) => w.name === "MenuGroup/pb_help");
  const at = `${help.rect.x + help.rect.w / 2},${help.rect.y + help.rect.h / 2}`;
  // Steps from the address: the help opens, and it is the open dialog.
  await page.goto(server.url + "?input=" + encodeURIComponent(`wait 3; tap ${at}`));
  for (let i = 0; i < 200 && !(report && report.dialog === "Help"); i++) {
    await page.waitForTimeout(100);
    report = await page.evaluate(() => (window.orbitpairs ? window.orbitpairs.state() : null)).catch(() => null);
  }
  check(report && report.dialog === "Help", `?input= taps "How to play" open (dialog ${report && report.dialog})`);
  const covered = report ? report.widgets.filter((w) => w.covered).length : 0;
  check(covered > 0, `the menu behind the help is covered (${covered} widgets)`);
  // Steps from the page's script: a tap anywhere closes it; a bad step is refused.
  await page.evaluate((a) => window.orbitpairs.input(`tap ${a}`), at);
  for (let i = 0; i < 50 && report.dialog !== null; i++) {
    await page.waitForTimeout(100);
    report = await page.evaluate(() => window.orbitpairs.state());
  }
  check(report.dialog === null, "window.orbitpairs.input() taps the help shut");
  const refused = await page.evaluate(() => {
    try { window.orbitpairs.input("tap 3"); return ""; } catch (e) { return e.message; }
  });
  check(/tap wants X,Y/.test(refused), `a bad step is refused ("${refused}")`);

  step("the console's levels");
  const talk = await browser.newContext(PHONE);
  const tp = await talk.newPage();
  const talkLines = [];
  tp.on("console", (m) => talkLines.push({ type: m.type(), text: m.text() }));
  await tp.goto(server.url + "?log=info");
  await waitStatus(tp, (x) => x.scene === "Start" || x.scene === "Menu", "the page with ?log=info");
  check(talkLines.some((l) => l.type === "info" && l.text.startsWith("info: web: WebGL 2")),
        "?log=info shows info lines as console.info");
  await talk.close();

  step("the device's language");
  const zh = await browser.newContext({ ...PHONE, locale: "zh-CN" });
  const zp = await zh.newPage();
  await zp.goto(server.url);
  const zs = await waitStatus(zp, (x) => x.scene === "Start" || x.scene === "Menu", "the page in Chinese");
  check(zs.language === "ChineseSimplified" && s.language === "English",
        `navigator.language picks the game's language (${s.language}, then ${zs.language} for zh-CN)`);
  await zh.close();

  step("no WebGL 2");
  const bare = await browser.newContext({ ...PHONE });
  await bare.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : get.call(this, kind, ...rest);
    };
  });
  const bp = await bare.newPage();
  await bp.goto(server.url);
  await bp.locator("#message").waitFor({ state: "visible", timeout: 10000 });
  const text = await bp.locator("#message").innerText();
  check(/WebGL 2/.test(text), `without WebGL 2 the page says so ("${text.slice(0, 40)}…")`);
  await bare.close();
  step("an update from one build to the next");
  await updateToNextBuild();
} catch (e) {
  failed++;
  console.log(`FAIL ${e.message}`);
}
const chatter = consoleLines.filter((l) => !["warning", "error"].includes(l.type) || /^(info|debug): /.test(l.text));
check(chatter.length === 0, `only warnings and errors in the console by default${chatter.length ? ": " + chatter[0].text : ""}`);
const troubles = consoleLines.filter((l) => l.type === "error");
check(troubles.length === 0, `no errors in the console${troubles.length ? ": " + troubles[0].text : ""}`);
check(errors.length === 0, `no uncaught page errors${errors.length ? ": " + errors.join(" | ") : ""}`);
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
