// Keeps Burger Stand playable with no network: the page, the game, its artwork and
// the icons are kept in a cache named for this build, and served from there. A new
// build changes this file (its name and list below are filled in by the build), so
// the browser fetches the new files into a new cache; this worker then waits until
// the page, which offers the player to restart (offline.js), tells it to take over,
// or until no page of the game is open; it drops the old cache as it takes over.
"use strict";

var CACHE = "burgerstand-@BURGERSTAND_PAGE_VERSION@";
var FILES = [@BURGERSTAND_PAGE_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // Each file as the server has it now, so all of one build, never a mix of two;
      // but asked for with the browser's copy's date, so that the files the page has
      // just loaded on a first visit are not downloaded a second time.
      return cache.addAll(FILES.map(function (file) {
        return new Request(file, { cache: "no-cache" });
      }));
    }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf("burgerstand-") === 0 && name !== CACHE;
      }).map(function (name) {
        return caches.delete(name);
      }));
    }).then(function () {
      return self.clients.claim();
    }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (kept) {
        if (kept) return kept;
        // The page itself, by whatever address it was opened.
        if (request.mode === "navigate") {
          return cache.match("index.html").then(function (page) {
            return page || fetch(request);
          });
        }
        return fetch(request);
      });
    }));
});
