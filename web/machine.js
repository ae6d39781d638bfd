// The page's half of Burger Stand's browser machine (src/backends/web): the
// canvas, the keyboard and the pointer, sound, the waits, and whether the page is in
// sight. The game calls in through small stubs of its own; what it needs to know (the
// keys' codes, the arrow's pixels) it hands over, so nothing of it is written twice.
//
// The state lives in Module.burgerStand; the event handlers only fill it, and the
// game reads it whenever it calls the machine. What the player does is queued in
// `inputs` for the game, one number each: a key as its code << 3 (a character code,
// or 256 + the scan code of an extended key), a button going down as
// (reach << 2 | bit) << 3 | 1, where reach is how far a finger that pressed reaches in
// screen columns (0 for a mouse or a pen),
// going up as its bit << 3 | 2, 3 when the canvas changed size and must be drawn
// again, 4 when the page went out of sight and 5 when it came back. Every input ends
// a wait that input may end (`wake`); going out of sight and back ends any wait.
var BurgerStandMachine = (function () {
  "use strict";
  var RESIZED = 3;
  var AWAY = 4;
  var BACK = 5;
  // How a wait ended: at its time, or early for the page going out of sight or back.
  var WOKEN_BY_SIGHT = 1;

  var s = null;

  function wakeOnInput() {
    if (s.wake) s.wake(0);
  }

  function pushKey(code) {
    s.inputs.push(code << 3);
    wakeOnInput();
  }

  function buttons(bits, edge, reach) {
    for (var bit = 1; bit <= 2; bit <<= 1) {
      if (bits & bit) s.inputs.push((((reach || 0) << 2 | bit) << 3) | edge);
    }
    if (bits) wakeOnInput();
  }

  // How far a finger reaches, in screen columns: 16 CSS pixels (about 2.5 mm on a
  // phone's glass) at the canvas's scale.
  var FINGER_CSS_PIXELS = 16;
  function fingerReach(e) {
    if (e.pointerType !== "touch") return 0;
    var width = s.canvas.getBoundingClientRect().width;
    if (!(width > 0)) return 0;
    return Math.min(320, Math.max(1, Math.round((FINGER_CSS_PIXELS * 320) / width)));
  }

  // The screen pixel under the pointer. A whole coordinate names a CSS pixel, whose
  // centre decides; a fractional one is the point itself.
  function place(e) {
    var r = s.canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    var x = e.clientX;
    var y = e.clientY;
    if (Number.isInteger(x)) x += 0.5;
    if (Number.isInteger(y)) y += 0.5;
    s.x = Math.min(319, Math.max(0, Math.floor((x - r.left) * 320 / r.width)));
    s.y = Math.min(199, Math.max(0, Math.floor((y - r.top) * 200 / r.height)));
  }

  // Sound needs the page's word from a user's gesture: a key, a click, the end of a
  // touch (a touch's start is no such gesture on a phone).
  function startSound() {
    if (!s.audio) {
      var AudioType = window.AudioContext || window.webkitAudioContext;
      if (!AudioType) return;
      try {
        s.audio = new AudioType();
        s.gain = s.audio.createGain();
        s.gain.gain.value = 0.08;
        s.gain.connect(s.audio.destination);
      } catch (error) {
        s.audio = null;
        return;
      }
    }
    wakeSound();
  }

  // The sound goes quiet SOUND_REST_SECONDS after the last tone ends, as the window
  // closes its device: a running AudioContext keeps the browser's audio rendering busy
  // for as long as the page is open. The next gesture or tone resumes it.
  var SOUND_REST_SECONDS = 10;

  function wakeSound() {
    if (s.audio.state !== "running" && s.audio.state !== "closed") {
      s.audio.resume().catch(function () {});
    }
    planSoundRest();
  }

  function planSoundRest() {
    if (s.soundRest !== null) clearTimeout(s.soundRest);
    var left = Math.max(s.toneEnd - s.audio.currentTime, 0);
    s.soundRest = setTimeout(restSound, (left + SOUND_REST_SECONDS) * 1000);
  }

  function restSound() {
    s.soundRest = null;
    if (!s.audio || s.audio.state !== "running") return;
    // A tone that the timer's lateness let start meanwhile is heard to its end first.
    if (s.toneEnd > s.audio.currentTime) {
      planSoundRest();
      return;
    }
    s.audio.suspend().catch(function () {});
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen().catch(function () {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  // The game's code for a key event, -1 for none of the game's.
  function keyCode(e) {
    var altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (!altGraph && (e.ctrlKey || e.metaKey)) return -1;
    if (Object.prototype.hasOwnProperty.call(s.keyCodes, e.key)) return s.keyCodes[e.key];
    if (e.key.length === 1 && (altGraph || !e.altKey)) {
      var c = e.key.charCodeAt(0);
      if (c >= 32 && c < 127) return c;
    }
    return -1;
  }

  function onKeyDown(e) {
    startSound();
    if (e.isComposing) return;
    var altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (e.key === "Enter" && e.altKey && !altGraph) {
      // Alt+Enter belongs to the page, not to the game.
      if (!e.repeat) toggleFullscreen();
      e.preventDefault();
      return;
    }
    var code = keyCode(e);
    // Once the game has ended its keys are the page's again: Tab reaches the links.
    if (code < 0 || s.ended !== null) return;
    pushKey(code);
    // Still passed to the game, but left to the browser too: reload, full screen, tools.
    if (!s.browserKeys[e.key]) e.preventDefault();
  }

  function onPointerDown(e) {
    // A mouse's press lets the page sound; a touch's start only makes the sound ready,
    // and its end (below) lets it sound, with the tone of the tap already in it.
    startSound();
    place(e);
    var bit = (e.button === 0 ? 1 : (e.button === 2 ? 2 : 0)) & ~s.held;
    s.held |= bit;
    buttons(bit, 1, fingerReach(e));
    if (bit && s.canvas.setPointerCapture) {
      try {
        s.canvas.setPointerCapture(e.pointerId);
      } catch (error) {
        // the pointer is gone already: its release comes all the same
      }
    }
    e.preventDefault();
  }

  function onPointerMove(e) {
    place(e);
    // Buttons count only while a press that began on the screen is held.
    if (s.held) {
      var now = e.buttons & 3;
      buttons(now & ~s.held, 1);
      buttons(s.held & ~now, 2);
      s.held = now;
    }
  }

  function letGo(now) {
    buttons(s.held & ~now, 2);
    s.held &= now;
  }

  // The canvas's size in the display's own pixels, as the browser lays it out: kept
  // here, so that drawing asks the page for no layout.
  function measure(entry) {
    var box = s.canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.round(box.width * ratio);
    var h = Math.round(box.height * ratio);
    // The browser's own count, where it has one that agrees (an emulated display's
    // ratio may not reach it).
    var exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (exact && Math.abs(exact.inlineSize - w) <= 1 && Math.abs(exact.blockSize - h) <= 1) {
      w = exact.inlineSize;
      h = exact.blockSize;
    }
    s.deviceWidth = Math.min(16383, Math.max(1, w));
    s.deviceHeight = Math.min(16383, Math.max(1, h));
    s.cssPixelsPerDevicePixel = 1 / ratio;
  }

  function sizeChanged(entries) {
    measure(entries && entries[0]);
    s.inputs.push(RESIZED);
    wakeOnInput();
  }

  function sightChanged() {
    var away = document.visibilityState === "hidden";
    if (away === s.away) return;
    s.away = away;
    s.inputs.push(away ? AWAY : BACK);
    if (s.wake) s.wake(WOKEN_BY_SIGHT);
  }

  // Hooks up the canvas, the keyboard and pointer, sound from the first gesture, and
  // the page's sight. `keys` names the browser's keys the game takes and their codes:
  // "Escape=27 ArrowLeft=331 ...".
  function start(selector, keys) {
    var canvas = document.querySelector(selector);
    if (!canvas) throw new Error("no canvas " + selector);
    var keyCodes = {};
    keys.split(" ").forEach(function (pair) {
      var at = pair.indexOf("=");
      keyCodes[pair.slice(0, at)] = Number(pair.slice(at + 1));
    });
    s = {
      canvas: canvas,
      // Desynchronized: a change of the picture reaches the screen without a whole
      // frame of the page's rendering, which costs the browser about half as much.
      context: canvas.getContext("2d", { alpha: false, desynchronized: true }),
      keyCodes: keyCodes,
      browserKeys: { F5: true, F11: true, F12: true },
      inputs: [],
      held: 0,
      x: 0,
      y: 0,
      wake: null,
      audio: null,
      gain: null,
      toneEnd: 0,
      soundRest: null, // the timer that lets the sound go quiet
      tones: 0, // tones made
      turns: 0, // how often the game has handed the browser its turn
      asleep: false, // whether it waits for input with no timer
      away: false, // whether the page is out of sight
      image: null, // the ImageData over the game's picture, while it stays put
      arrowCursor: "default",
      pointerVisible: false,
      ended: null,
      pushKey: pushKey,
    };
    Module.burgerStand = s;
    canvas.style.cursor = "none";
    measure(null);
    window.addEventListener("keydown", onKeyDown);
    canvas.addEventListener("pointerdown", onPointerDown);
    window.addEventListener("pointermove", onPointerMove);
    window.addEventListener("pointerup", function (e) {
      place(e);
      letGo(e.buttons & 3);
    });
    window.addEventListener("pointercancel", function () {
      letGo(0);
    });
    window.addEventListener("blur", function () {
      letGo(0);
    });
    // Gestures that let the page sound: a click, the end of a touch.
    canvas.addEventListener("click", startSound);
    document.addEventListener("touchend", startSound);
    canvas.addEventListener("contextmenu", function (e) {
      e.preventDefault();
    });
    window.addEventListener("resize", function () {
      sizeChanged(null);
    });
    if (window.ResizeObserver) {
      var observer = new ResizeObserver(sizeChanged);
      try {
        observer.observe(canvas, { box: "device-pixel-content-box" });
      } catch (error) {
        observer.observe(canvas);
      }
    }
    document.addEventListener("visibilitychange", sightChanged);
    s.away = document.visibilityState === "hidden";
    if (s.away) s.inputs.push(AWAY);
  }

  // The canvas's size in the display's own pixels, width | height << 16: it is given
  // that many pixels, so that the browser never scales the picture.
  function canvasSize() {
    if (s.canvas.width !== s.deviceWidth || s.canvas.height !== s.deviceHeight) {
      s.canvas.width = s.deviceWidth;
      s.canvas.height = s.deviceHeight;
      s.image = null;
    }
    return s.deviceWidth | (s.deviceHeight << 16);
  }

  // Draws the rectangle (x, y, w, h) of the canvas-sized RGBA picture at `pixels` in
  // the game's memory `heap`. The ImageData over it is made again only when the
  // picture moves or the memory grows.
  function presentRect(heap, pixels, width, height, x, y, w, h) {
    var image = s.image;
    if (!image || s.imageHeap !== heap.buffer || s.imageAt !== pixels || image.width !== width ||
        image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, width * height * 4), width, height);
      s.image = image;
      s.imageHeap = heap.buffer;
      s.imageAt = pixels;
    }
    s.context.putImageData(image, 0, 0, x, y, w, h);
  }

  // The arrow pointer as the game scaled it (RGBA, `w` x `h`, at `pixels` in `heap`).
  function setArrow(heap, pixels, w, h) {
    var c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    var data = new Uint8ClampedArray(w * h * 4);
    data.set(heap.subarray(pixels, pixels + w * h * 4));
    c.getContext("2d").putImageData(new ImageData(data, w, h), 0, 0);
    s.arrowCursor = "url(" + c.toDataURL("image/png") + ") 0 0, default";
    if (s.pointerVisible) s.canvas.style.cursor = s.arrowCursor;
  }

  function showPointer(visible) {
    s.pointerVisible = visible;
    s.canvas.style.cursor = visible ? s.arrowCursor : "none";
  }

  // A square wave of `frequency` Hz for `seconds`, after any tone already sounding.
  // Before the page's first gesture the browser allows no sound: none is made.
  function tone(frequency, seconds) {
    if (!s.audio || s.audio.state === "closed") return;
    // A resting context's clock stands still: the tone starts as soon as it runs again.
    if (s.audio.state !== "running") s.audio.resume().catch(function () {});
    var start = Math.max(s.audio.currentTime, s.toneEnd);
    var oscillator = s.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = frequency;
    oscillator.connect(s.gain);
    oscillator.start(start);
    oscillator.stop(start + seconds);
    s.toneEnd = start + seconds;
    s.tones += 1;
    planSoundRest();
  }

  function timeOfDay() {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 +
      Math.floor(d.getMilliseconds() / 10);
  }

  // Hands the browser its turn for `milliseconds` (for ever when negative), or until
  // input comes when `wakeOnInput`; going out of sight or back ends it in any case.
  // Resolves to WOKEN_BY_SIGHT when that ended it, 0 otherwise.
  function wait(milliseconds, wakeOnInput) {
    s.turns += 1;
    if (Module.onTurn) Module.onTurn(s.turns);
    return new Promise(function (resolve) {
      var timer = 0;
      function done(how) {
        clearTimeout(timer);
        s.wake = null;
        s.asleep = false;
        resolve(how);
      }
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds, 0);
      s.wake = wakeOnInput ? done : function (how) {
        if (how === WOKEN_BY_SIGHT) done(how);
      };
      // With no timer the game sleeps until input: it has answered all that came.
      s.asleep = milliseconds < 0;
    });
  }

  function takeInput() {
    return s.inputs.length ? s.inputs.shift() : -1;
  }

  function reportEnd(status) {
    if (s) {
      s.ended = status;
      s.canvas.style.cursor = "default";
    }
    window.dispatchEvent(new CustomEvent("burgerstand-end", { detail: { status: status } }));
  }

  // The line editor waits for a key: the page brings up its keyboard for numbers
  // (keyboard.js) and takes it away at the first turn that comes without this call.
  function keyEntryWaits() {
    if (Module.onKeyEntry) Module.onKeyEntry();
  }

  return {
    start: start,
    canvasSize: canvasSize,
    cssPixelsPerDevicePixel: function () {
      return s.cssPixelsPerDevicePixel;
    },
    pictureArea: function (x, y, w, h) {
      s.area = { x: x, y: y, width: w, height: h };
    },
    presentRect: presentRect,
    setArrow: setArrow,
    showPointer: showPointer,
    tone: tone,
    timeOfDay: timeOfDay,
    wait: wait,
    inputWaiting: function () {
      return s.inputs.length ? 1 : 0;
    },
    takeInput: takeInput,
    pointer: function () {
      return s.x | (s.y << 9);
    },
    reportEnd: reportEnd,
    keyEntryWaits: keyEntryWaits,
  };
})();
