// The page's service worker: the site's own files kept in the browser, so that the page
// opens and runs without a network after its first visit. Every request of the site goes
// to the network first (the site as it is now), and to the copy kept when there is none.
"use strict";
const keptFiles = "pitchora-site";
const siteFiles = ["./", "index.html", "glue.js", "pitchora.js", "pitchora.wasm", "pitchora-teams.js", "pitchora-teams.wasm",
  "manifest.webmanifest", "demo.txt", "icons/48.png", "icons/128.png", "icons/256.png"];

// The site's files and the demo files are kept at once, not only as the page fetches them.
async function keepSite() {
  const cache = await caches.open(keptFiles);
  await cache.addAll(siteFiles);
  const demo = (await (await cache.match("demo.txt")).text()).split("\n").filter(Boolean);
  await cache.addAll(demo.map((name) => `demo/${name}`));
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepSite().then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

async function answer(request) {
  const cache = await caches.open(keptFiles);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (offline) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
