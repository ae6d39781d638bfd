// Starts Burger Stand on the page: loads the game (burgerstand.js, which fetches its
// .wasm and its artwork's .data), says in plain words when any of them fails to load
// and offers to try again, says when the game has ended, and lets the "Save
// recording" link hand over what the game has recorded so far.
var Module = (function () {
  "use strict";
  var status = document.getElementById("status");
  var problem = document.getElementById("problem");
  var loading = true;

  function showStatus(text) {
    status.textContent = text;
  }
  // Said by the script, not the page: with JavaScript off nothing is loading.
  showStatus("Loading Burger Stand…");

  // A file of the game did not come (no network, the server away, a file missing):
  // the game cannot start; loading the page again may bring it.
  function failedToLoad(what) {
    if (!loading || document.body.dataset.state === "failed") return;
    console.warn("Burger Stand did not load: " + what);
    document.body.dataset.state = "failed";
    showStatus("");
    problem.hidden = false;
    document.getElementById("retry").focus({ preventScroll: true });
  }

  document.getElementById("retry").addEventListener("click", function () {
    location.reload();
  });

  // The artwork's loader reports its failures as errors of the page.
  window.addEventListener("error", function (event) {
    if (loading) failedToLoad(event.message || "an error while loading");
  });
  window.addEventListener("unhandledrejection", function (event) {
    if (loading) failedToLoad(String(event.reason));
  });

  window.addEventListener("burgerstand-end", function (event) {
    document.body.dataset.state = "ended";
    document.getElementById("screen").style.visibility = "hidden";
    showStatus(event.detail.status === 0
      ? "Burger Stand has closed. Reload the page to play again."
      : "Burger Stand stopped. Reload the page to play again.");
  });

  // The game records itself in Module.burgerStandRecording (docs/recordings.md); the
  // link hands over what it holds so far as a file.
  var link = document.getElementById("save-recording");
  link.addEventListener("click", function (event) {
    if (Module._burgerstand_hand_over_recording) Module._burgerstand_hand_over_recording();
    var recording = Module.burgerStandRecording;
    var text = recording ? recording.chunks.join("") : "";
    if (this.href.indexOf("blob:") === 0) URL.revokeObjectURL(this.href);
    this.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    // A click by pointer leaves no focus ring beside the picture.
    if (event.detail > 0) this.blur();
  });

  var game = document.createElement("script");
  game.src = "burgerstand.js";
  game.async = true;
  game.onerror = function () {
    failedToLoad("burgerstand.js");
  };
  window.addEventListener("DOMContentLoaded", function () {
    document.body.appendChild(game);
  });

  return {
    canvas: document.getElementById("screen"),
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    // The game is started by the page that keeps it (keep.js): a new one, or the
    // kept one brought back.
    noInitialRun: true,
    // The page's state becomes "running" when the game starts, or "asking" first.
    onRuntimeInitialized: function () {
      loading = false;
      showStatus("");
      BurgerStandKeep.start(Module);
    },
    onAbort: function (what) {
      if (loading) {
        failedToLoad(String(what));
        return;
      }
      document.body.dataset.state = "failed";
      showStatus("Burger Stand stopped. Reload the page to play again.");
    },
  };
})();
