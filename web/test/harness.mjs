// What the browser test and the web benchmark share: a small static server for the web build on
// 127.0.0.1 and Debian's Chromium, headless, with WebGL 2 on SwiftShader, at a phone's size.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
};

/// Serves `root` on 127.0.0.1 at a free port; `offline.on = true` makes every request fail.
export async function serve(root) {
  const base = resolve(root);
  const offline = { on: false };
  const server = createServer((req, res) => {
    if (offline.on) { req.socket.destroy(); return; }
    let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(base, path));
    if (!file.startsWith(base) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end("not found");
      return;
    }
    res.writeHead(200, { "content-type": TYPES[extname(file)] || "application/octet-stream", "cache-control": "no-cache" });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, offline, close: () => server.close() };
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
