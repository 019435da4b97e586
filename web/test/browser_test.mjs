// The web build in headless Chromium at a phone's size, with real touch events on the canvas:
// the menu, the level grid, challenge level 0 cleared by ?autoplay=1 and its record after a
// reload, a pinch that zooms, a level left by reloading mid-level and continued, the page again
// with the network gone (the offline cache), damaged storage, scripted steps and the state
// report, and a browser without WebGL 2.
// Usage: node browser_test.mjs BUILD_DIR [--shots DIR]   (exit 0 passed, 1 failed, 77 skipped)
import { mkdirSync, statSync } from "node:fs";
import { join } from "node:path";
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

const server = await serve(buildDir);
const browser = await launch(playwright.chromium, executablePath);
const context = await browser.newContext(PHONE);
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

try {
  step("menu");
  await page.goto(server.url);
  let s = await waitStatus(page, (x) => x.scene === "Menu", "the menu");
  check(s.width === 1170 && s.height === 2532, `canvas at the device's pixel ratio (${s.width}x${s.height})`);
  await page.waitForTimeout(1500);
  await shot("web_menu.png");
  // Turned sideways and back: the canvas follows.
  await page.setViewportSize({ width: 844, height: 390 });
  s = await waitStatus(page, (x) => x.width === 2532 && x.height === 1170, "the turned canvas", 10000).catch(() => s);
  check(s.width === 2532 && s.height === 1170, `the canvas follows a rotation (${s.width}x${s.height})`);
  await page.setViewportSize(PHONE.viewport);
  await waitStatus(page, (x) => x.width === 1170 && x.height === 2532, "the canvas turned back", 10000);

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
  const text = await bp.locator("#message").innerText();
  check(/WebGL 2/.test(text), `without WebGL 2 the page says so ("${text.slice(0, 40)}…")`);
  await bare.close();
} catch (e) {
  failed++;
  console.log(`FAIL ${e.message}`);
}
const chatter = consoleLines.filter((l) => /^(info|debug): /.test(l.text));
check(chatter.length === 0, `no info or debug log lines by default${chatter.length ? ": " + chatter[0].text : ""}`);
check(errors.length === 0, `no uncaught page errors${errors.length ? ": " + errors.join(" | ") : ""}`);
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
