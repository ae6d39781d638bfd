// Burger Stand with no network: the service worker (service-worker.js) keeps the
// page, the game and its artwork. When a new build of the game has been fetched and
// is ready, the page says so and offers to restart into it; the game being played
// goes on until the player chooses.
(function () {
  "use strict";
  if (!("serviceWorker" in navigator)) return;
  var notice = document.getElementById("update");
  var restarting = false;

  function offer(worker) {
    notice.hidden = false;
    // The notice takes room of its own beside the picture or under it.
    if (window.BurgerStandLayout) BurgerStandLayout.layOut();
    document.getElementById("restart").onclick = function () {
      restarting = true;
      worker.postMessage("take-over");
    };
  }

  // A worker that has installed while an older one serves the page is a new version.
  function watch(worker) {
    if (!worker) return;
    worker.addEventListener("statechange", function () {
      if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
    });
  }

  navigator.serviceWorker.addEventListener("controllerchange", function () {
    if (restarting) location.reload();
  });

  window.addEventListener("load", function () {
    navigator.serviceWorker.register("service-worker.js").then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
      watch(registration.installing);
      registration.addEventListener("updatefound", function () {
        watch(registration.installing);
      });
    }).catch(function (error) {
      console.warn("Burger Stand will not play offline: " + error);
    });
  });
})();
