// Lighthouse's mobile profile (simulated slow 4G and a 4x slower CPU, a 412 x 823 phone) against
// the web build served by scripts/serve_web.mjs, as `make serve` serves it, in Debian's
// Chromium: RUNS runs, their figures and the median in a markdown table.
// Usage: node bench/lighthouse/run.mjs BUILD_DIR OUT.md   (bench/lighthouse.sh runs it)
import { execFile, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { serveSite } from "../../scripts/serve_web.mjs";

const RUNS = 3;
const [buildDir, out] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const cli = join(here, "node_modules", "lighthouse", "cli", "index.js");
const chromium = execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser || true"], { encoding: "utf8" }).trim();
if (!chromium) {
  console.error("lighthouse: no Chromium on PATH (ORBIT_WEB_DEPS=1 bash scripts/deps.sh installs it)");
  process.exit(1);
}
// WebGL 2 on SwiftShader, as in the browser test: headless Chromium has no GPU here.
const flags = "--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader --ignore-gpu-blocklist";

const server = await serveSite(buildDir);
const scratch = mkdtempSync(join(tmpdir(), "orbit-lighthouse-"));
const reports = [];
try {
  for (let i = 0; i < RUNS; i++) {
    const path = join(scratch, `run${i}.json`);
    // Not execFileSync: the server answers from this process's event loop.
    await promisify(execFile)(process.execPath, [cli, server.url, "--form-factor=mobile", "--quiet", "--output=json",
      `--output-path=${path}`, `--chrome-flags=${flags}`], { env: { ...process.env, CHROME_PATH: chromium } });
    reports.push(JSON.parse(readFileSync(path, "utf8")));
  }
} finally {
  await server.close();
  rmSync(scratch, { recursive: true, force: true });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const audit = (r, id) => r.audits[id].numericValue;
const score = (r, id) => (r.categories[id].score === null ? null : Math.round(100 * r.categories[id].score));
const rows = [
  ["first contentful paint", (r) => audit(r, "first-contentful-paint"), (v) => `${(v / 1000).toFixed(2)} s`],
  ["speed index (target <= 4 s)", (r) => audit(r, "speed-index"), (v) => `${(v / 1000).toFixed(2)} s`],
  ["transferred", (r) => audit(r, "total-byte-weight"), (v) => `${Math.round(v / 1024)} KiB`],
  ["accessibility", (r) => score(r, "accessibility"), String],
  ["best practices", (r) => score(r, "best-practices"), String],
  ["SEO", (r) => score(r, "seo"), String],
  ["performance score", (r) => score(r, "performance"), (v) => (v === null ? "none (no LCP)" : String(v))],
];
const first = reports[0];
const lines = [
  "# Lighthouse, mobile profile",
  "",
  `Lighthouse ${first.lighthouseVersion} in ${first.environment.hostUserAgent.match(/(HeadlessChrome|Chrome)\/[\d.]+/)?.[0] ?? "Chromium"} ` +
    `(WebGL 2 on SwiftShader), simulated throttling (${first.configSettings.throttlingMethod}), ` +
    `${first.configSettings.screenEmulation.width} x ${first.configSettings.screenEmulation.height} ×${first.configSettings.screenEmulation.deviceScaleFactor}, ` +
    `against \`make serve\`'s server on loopback. Written by \`bench/lighthouse.sh\`.`,
  "",
  `| | ${reports.map((_, i) => `run ${i + 1}`).join(" | ")} | median |`,
  `|---|${reports.map(() => "---:").join("|")}|---:|`,
];
for (const [name, get, show] of rows) {
  const values = reports.map(get);
  const numbers = values.filter((v) => v !== null);
  lines.push(`| ${name} | ${values.map(show).join(" | ")} | ${numbers.length === values.length ? show(median(numbers)) : "-"} |`);
}
// The first visit's files as stamped (site.json), raw and as served.
const site = JSON.parse(readFileSync(join(buildDir, "site.json"), "utf8"));
const kib = (n) => `${Math.round(n / 1024)} KiB`;
lines.push("", "| file | raw | brotli | gzip |", "|---|---:|---:|---:|");
const visit = ["index.html", site.js, site.wasm, "sw.js", "manifest.webmanifest"];
for (const name of visit) {
  const f = site.files[name];
  lines.push(`| ${name.replace(/\.[0-9a-f]{12}\./, ".<hash>.")} | ${kib(f.bytes)} | ${f.br ? kib(f.br) : "-"} | ${f.gz ? kib(f.gz) : "-"} |`);
}
const total = (key) => visit.reduce((n, name) => n + (site.files[name][key] ?? site.files[name].bytes), 0);
lines.push(`| all | ${kib(total("bytes"))} | ${kib(total("br"))} | ${kib(total("gz"))} |`);
const below = Object.values(first.audits)
  .filter((a) => a.score !== null && a.score < 1 && ["binary", "metricSavings"].includes(a.scoreDisplayMode))
  .map((a) => `${a.id}${a.displayValue ? ` (${a.displayValue})` : ""}`);
lines.push("", `Audits below full marks in run 1: ${below.join(", ") || "none"}.`);
const access = first.categories.accessibility.auditRefs.map((ref) => first.audits[ref.id])
  .filter((a) => a.score !== null && a.score < 1).map((a) => a.id);
// The page keeps user-scalable=no: two fingers zoom the board, not the page.
lines.push("", `Accessibility audits failed: ${access.join(", ") || "none"}` +
           `${access.join() === "meta-viewport" ? " (user-scalable=no, which the game's own pinch needs)" : ""}.`);
const noLcp = first.audits["largest-contentful-paint"].errorMessage;
if (noLcp) lines.push("", `No performance score: Lighthouse found no largest contentful paint (${noLcp}); the game draws into a canvas.`);
writeFileSync(out, `${lines.join("\n")}\n`);
console.log(lines.join("\n"));
