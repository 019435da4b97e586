// What the browser test and the web benchmark share: the web build served on 127.0.0.1 by
// scripts/serve_web.mjs and Debian's Chromium, headless, with WebGL 2 on SwiftShader, at a
// phone's size.
import { execFileSync } from "node:child_process";
import { serveSite } from "../../scripts/serve_web.mjs";

/// Serves `root` on 127.0.0.1 at a free port as `make serve` does; `offline.on = true` makes
/// every request fail, `site.root` may be changed (a deploy) and `site.requests` lists the answers.
export async function serve(root) {
  const { url, site, close } = await serveSite(root, { record: true });
  const offline = {
    get on() { return site.offline; },
    set on(value) { site.offline = value; },
  };
  return { url, offline, site, close };
}

/// Chromium from PATH, or null.
export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim() || null;
    } catch { /* next */ }
  }
  return null;
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function launch(chromium, executablePath) {
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
}

/// Waits until `test(status)` holds for window.orbitStatus(); throws with the last status.
export async function waitStatus(page, test, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.orbitStatus ? window.orbitStatus() : null)).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
}

export async function rect(page, path) {
  return page.evaluate((p) => window.orbitRect(p), path);
}
