// The page's own controls by the keyboard. While the game plays it takes Tab and every
// key it knows, so Tab never reaches the page's links and buttons; each of them has a
// key of its own instead: Alt (Option on a Mac) with a letter, which the game does not
// take, shown beside the control. A key presses the first of its controls that is
// shown, and the game never sees it.
(function () {
  "use strict";
  var mac = /Mac|iPhone|iPad/.test(navigator.platform || navigator.userAgent);
  var MODIFIER = mac ? "Option" : "Alt";
  // The controls each key presses, by the key's place on the keyboard (Option with a
  // letter types another character on a Mac).
  var controls = {
    KeyS: ["save-recording"],
    KeyG: ["guide"],
    KeyR: ["restart", "retry"],
  };

  var hints = document.querySelectorAll("kbd.page-key");
  for (var i = 0; i < hints.length; ++i) {
    hints[i].textContent = MODIFIER + "+" + hints[i].dataset.key;
  }

  function shown(element) {
    return element !== null && element.getClientRects().length > 0 &&
      getComputedStyle(element).visibility === "visible";
  }

  // Before the game's own handler: the page's keys are the page's.
  window.addEventListener("keydown", function (event) {
    // A key of a keyboard, not of an on-screen one: the keys' hints show from now on.
    if (event.key !== "Unidentified" && !event.isComposing) document.body.dataset.keyboard = "used";
    if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.getModifierState && event.getModifierState("AltGraph")) return;
    var ids = controls[event.code];
    if (!ids) return;
    for (var j = 0; j < ids.length; ++j) {
      var control = document.getElementById(ids[j]);
      if (shown(control)) {
        event.preventDefault();
        event.stopPropagation();
        if (!event.repeat) control.click();
        return;
      }
    }
  }, true);
})();
