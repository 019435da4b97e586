// The offline cache. Each build stamps its own cache name and the hash of every file it keeps
// (scripts/web_stamp.mjs), so a new build is a new worker: the browser installs it in the
// background while the old one keeps serving, and the page offers to switch. A file whose hash
// does not match (a server halfway through a deploy) fails the install, which the browser tries
// again later: the cache holds one whole build or none.
"use strict";
const CACHE = @ORBIT_CACHE@;
const FILES = @ORBIT_FILES@;  // name -> the first hex digits of its SHA-256

async function hashOf(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function keep(cache, name) {
  // Stamped names never change content: the HTTP cache's copy (the page's own download) will
  // do. The others are asked again.
  const stamped = /\.[0-9a-f]{12}\.[a-z]+$/.test(name);
  const response = await fetch(name, { cache: stamped ? "default" : "no-cache" });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const hash = await hashOf(response);
  if (!hash.startsWith(FILES[name])) throw new Error(`${name} is not this build's (${hash.slice(0, 16)})`);
  await cache.put(name, response);
}

self.addEventListener("install", (event) => {
  // No skipWaiting: the page asks for the switch, or the next launch makes it.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(Object.keys(FILES).map((name) => keep(cache, name)))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("orbitpairs-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every address of the page (./, ./index.html, ./?autoplay=1) is this build's page.
  const name = request.mode === "navigate" ? "./" : url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (!(name in FILES)) return;  // not this build's: the network's answer
  event.respondWith(caches.open(CACHE).then(async (cache) => (await cache.match(name)) || fetch(request)));
});
