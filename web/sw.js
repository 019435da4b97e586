// The offline cache: the page, the game and its icons are kept after the first visit. Answers
// come from the cache at once and are refreshed from the network behind it, so the game starts
// without a network and picks up a new build on the next visit.
"use strict";
const CACHE = "orbitpairs-v1";
const FILES = ["./", "index.html", "orbitpairs.js", "orbitpairs.wasm", "manifest.webmanifest",
               "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The address's query (?autoplay=1) names the same page.
    const cached = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }).catch(() => undefined);
    if (cached) {
      event.waitUntil(fresh);
      return cached;
    }
    return (await fresh) || new Response("offline", { status: 503, statusText: "offline" });
  }));
});
