// The page's offline copy. The build writes this file with the build's files and their SHA-256
// digests; the cache is named after a digest of them all, so a new build gets a new cache. A file
// fetched while installing must match its digest (a server half-way through a deploy would
// otherwise hand us two builds' files), and the new worker waits, as workers do, until no page
// of the old build is open, so one page never gets files of two builds.
'use strict';
const VERSION = '@SIREN_WEB_VERSION@';
const FILES = @SIREN_WEB_FILES@;
// Big and only needed for Chinese and Japanese: cached on its first fetch, not at install.
const LAZY = @SIREN_WEB_LAZY@;
const PREFIX = 'siren-dash-';
const CACHE = PREFIX + VERSION;

function Hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

async function FetchChecked(name, digest) {
  const response = await fetch(new Request(name, {cache: 'reload'}));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const got = Hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (got !== digest) throw new Error(`${name} is not this build's (${got})`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const [name, digest] of Object.entries(FILES)) await cache.put(name, await FetchChecked(name, digest));
  })().catch(async (error) => {
    await caches.delete(CACHE);  // tried again on the next visit
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The build's own files from the cache; everything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  const lazy = LAZY.includes(name);
  if (!(name in FILES) && !lazy) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(name);
    if (hit) return hit;
    const response = await fetch(request);
    if (lazy && response.ok) await cache.put(name, response.clone());
    return response;
  })());
});
