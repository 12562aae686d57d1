// Keeps every file of the pages once one of them has been opened, so that all of them play
// offline. The cache is named after the files' contents: a new build's worker fills a cache of its
// own, takes over at once and drops the old one, so no page of an older build is served.
const CACHE = 'pages-@version@';
const FILES = [@urls@];

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold the older build's files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
