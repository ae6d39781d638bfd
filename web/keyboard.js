// Burger Stand's number entry on a phone or a tablet. A canvas brings up no on-screen
// keyboard, so while the game's line editor waits for a key the page shows the
// device's keyboard for numbers through a hidden input, and feeds what is typed there
// to the game as its keys; the keys Left, Right, Enter and Esc, which such keyboards
// lack, are buttons beside the picture. A physical keyboard goes on working through
// the game's own key handler, which takes every key before the input sees it.
//
// Browsers show a keyboard only for an input focused from a user's gesture, and the
// tap that opens the purchase dialog or the price entry comes before the game knows
// that it will want keys. So every tap on the picture focuses the input at once, with
// inputmode "none" (no keyboard); when the editor starts waiting the input switches to
// inputmode "decimal", which brings up the keyboard for the focused input; when the
// editor ends the input loses the focus and the keyboard goes away. Should the
// keyboard be down all the same (a browser that keeps it down for a focused input
// whose inputmode changes, or the player put it away), the end of a tap on the
// picture while the editor waits focuses the input afresh, which brings it up: a
// touch's end is a user's gesture where its start is not, and the editor reads no
// mouse, so the game does not see that tap. The keys' codes are the game's own
// (Module.burgerStand.keyCodes, by the browser's names of the keys).
(function () {
  "use strict";
  // The browser's name of the key each of the page's keys stands for.
  var buttonKeys = { left: "ArrowLeft", right: "ArrowRight", enter: "Enter", esc: "Escape" };
  // The viewport this much lower than its height without the keyboard: the keyboard is up.
  var KEYBOARD_SHARE = 0.85;
  // The input always holds this text with the caret after it: a character typed comes
  // after it, and Backspace takes from it, so both show up as a change of the text.
  var FILLER = "~~";

  var form = document.getElementById("entry-form");
  var entry = document.getElementById("entry");
  var canvas = document.getElementById("screen");
  var buttons = document.querySelectorAll("#keys button");
  var waiting = false;   // the line editor waits for keys
  var waitTurn = 0;      // the game's turn in which it last waited for a key
  var touched = false;   // the player uses a touch screen or a pen

  function game() {
    return Module.burgerStand;
  }

  function sendKey(name) {
    var s = game();
    if (!s || s.ended !== null) return;
    s.pushKey(typeof name === "number" ? name : s.keyCodes[name]);
  }

  function refill() {
    entry.value = FILLER;
    try {
      entry.setSelectionRange(FILLER.length, FILLER.length);
    } catch (error) {
      // not selectable while hidden on some browsers: the next change refills it
    }
  }

  function focusEntry() {
    entry.inputMode = waiting ? "decimal" : "none";
    if (document.activeElement !== entry) entry.focus({ preventScroll: true });
    refill();
  }

  // The keyboard looks down: the viewport is as high as the page has seen it at
  // this width (BurgerStandLayout keeps that height).
  function keyboardLooksDown() {
    var layout = window.BurgerStandLayout;
    var tallest = layout ? layout.tallestHeight() : window.innerHeight;
    return window.innerHeight > KEYBOARD_SHARE * tallest;
  }

  function bringKeyboardBack() {
    if (document.activeElement === entry && keyboardLooksDown()) entry.blur();
    focusEntry();
  }

  function markButtons() {
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].setAttribute("aria-disabled", waiting ? "false" : "true");
    }
  }

  function startWaiting() {
    waiting = true;
    document.body.dataset.keys = "wanted";
    markButtons();
    if (touched) focusEntry();
  }

  function stopWaiting() {
    waiting = false;
    delete document.body.dataset.keys;
    markButtons();
    entry.inputMode = "none";
    if (document.activeElement === entry) entry.blur();
  }

  // The game calls this each time its line editor finds no key and hands the browser
  // its turn. Any later turn that comes without it means the editor has ended.
  Module.onKeyEntry = function () {
    waitTurn = game().turns + 1;
    if (!waiting) startWaiting();
  };

  // The page's machine calls this at each turn the game hands the browser.
  Module.onTurn = function (turn) {
    if (waiting && turn > waitTurn) stopWaiting();
  };
  window.addEventListener("burgerstand-end", function () {
    if (waiting) stopWaiting();
  });

  // Runs before the game's own handler of the same event, inside the tap.
  canvas.addEventListener("pointerdown", function (event) {
    if (event.pointerType === "mouse") return;
    touched = true;
    focusEntry();
  });
  canvas.addEventListener("pointerup", function (event) {
    if (event.pointerType === "mouse" || !waiting) return;
    bringKeyboardBack();
  });

  // What the soft keyboard typed: the characters after the filler, or Backspaces for
  // what it took from the filler. A decimal comma is the game's point.
  entry.addEventListener("input", function () {
    var text = entry.value;
    var typed = "";
    var erased = 0;
    if (text.indexOf(FILLER) === 0) {
      typed = text.slice(FILLER.length);
    } else if (FILLER.indexOf(text) === 0) {
      erased = FILLER.length - text.length;
    } else {
      typed = text.split("~").join("");
    }
    refill();
    for (var i = 0; i < erased; ++i) sendKey("Backspace");
    for (var j = 0; j < typed.length; ++j) {
      var c = typed.charAt(j) === "," ? "." : typed.charAt(j);
      var code = c.charCodeAt(0);
      if (code >= 32 && code < 127) sendKey(code);
    }
  });
  // Enter on a soft keyboard that sends it as text, not as the key: the form is sent.
  form.addEventListener("submit", function (event) {
    event.preventDefault();
    sendKey("Enter");
  });

  for (var i = 0; i < buttons.length; ++i) {
    // Pressing a button must not take the focus from the input: the keyboard stays.
    buttons[i].addEventListener("pointerdown", function (event) {
      event.preventDefault();
    });
    buttons[i].addEventListener("mousedown", function (event) {
      event.preventDefault();
    });
    buttons[i].addEventListener("click", function (event) {
      event.preventDefault();
      if (!waiting) return;
      var key = buttonKeys[event.currentTarget.dataset.key];
      if (key) sendKey(key);
    });
  }
  markButtons();
})();
