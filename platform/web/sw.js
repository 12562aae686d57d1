// Keeps every file of the pages once one of them has played, so that all of them play offline.
// Online every file comes from the network, as it would with no worker, so the first visit after a
// new build is published shows that build; the cache answers only when the network cannot. The
// cache is named for this copy of the folder (the worker's scope) and for its build, and it is the
// only cache this worker fills or deletes: other apps, and other copies of the folder, share the
// origin.
const BUILD = '@version@';
// Each file's SHA-256, as the build published it.
const FILES = {@sums@
};
const PREFIX = 'pages ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD;

const hex = (digest) => [...new Uint8Array(digest)]
  .map((byte) => byte.toString(16).padStart(2, '0')).join('');

// A redirected response (a host that drops .html) kept as the file itself: the browser refuses a
// redirected response for a page.
const kept = (response) => (response.redirected ? response.blob().then((body) => new Response(
  body, { status: response.status, statusText: response.statusText, headers: response.headers }))
  : response);

// This build's file, first from the browser's HTTP cache, which holds what the page has already
// fetched, then from the server; a file of another build (an upload not finished) is refused.
async function checked(name) {
  for (const cache of ['force-cache', 'reload']) {
    const response = await fetch(new Request(name, { cache }));
    if (response.ok
        && hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()))
          === FILES[name]) {
      return kept(response);
    }
  }
  throw new Error(name + ' on the server is not the file of this build');
}

// Whatever the cache lacks, all checked before any is kept; the folder's own address is kept from
// its index, which is not fetched twice for it.
async function fill() {
  const cache = await caches.open(CACHE);
  const held = new Set((await cache.keys()).map((request) => request.url));
  const missing = Object.keys(FILES)
    .filter((name) => !held.has(new URL(name, self.registration.scope).href));
  const source = (name) => (name === './' ? 'index.html' : name);
  const fetched = new Map(await Promise.all([...new Set(missing.map(source))]
    .map(async (name) => [name, await checked(name)])));
  await Promise.all(missing.map((name) => cache.put(name, fetched.get(source(name)).clone())));
}

async function tell(error) {
  const pages = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
  pages.forEach((page) => page.postMessage({ offline: 'failed', reason: String(error) }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting(), async (error) => {
    await caches.delete(CACHE);
    await tell(error);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A page that has drawn its first frame asks for the cache to be whole again (it may have been
// cleared), now that its own downloads are done.
self.addEventListener('message', (event) => {
  if (event.data === 'drawn') {
    event.waitUntil(fill().catch(tell));
  }
});

// The file of this folder that a request names, if any: the folder itself, a file, or a page
// whose .html the host drops.
function own(url) {
  const scope = self.registration.scope;
  const path = url.split(/[?#]/)[0];
  if (!path.startsWith(scope)) {
    return null;
  }
  const name = path.slice(scope.length) || './';
  return [name, name + '.html'].find((file) => file in FILES) || null;
}

self.addEventListener('fetch', (event) => {
  const name = event.request.method === 'GET' ? own(event.request.url) : null;
  if (name === null) {
    return;
  }
  event.respondWith(fetch(event.request).catch(async (error) => {
    const cached = await caches.open(CACHE).then((cache) => cache.match(name));
    if (!cached) {
      throw error;
    }
    return cached;
  }));
});
