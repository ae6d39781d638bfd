#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/palette.h"
#include "platform/pointer_arrow.h"
#include "platform/services.h"

// The page's half: JavaScript run by the browser. Its state lives in
// Module.burgerStand; the event handlers only fill it, and the game reads it
// whenever it calls the backend. The bodies are plain statements ending in
// semicolons (they reach the page on one line), kept from the C++ formatter.
// clang-format off

// Hooks up the canvas, the keyboard and pointer, and sound from the first gesture.
// What the player does is queued in `inputs` for the game, one number each: a key as
// its code << 3 (a character code, or 256 + the scan code of an extended key), a
// button going down as its bit << 3 | 1, going up as its bit << 3 | 2, and 3 when the
// canvas changed size and must be drawn again. Every input ends a wait that input
// may end (`wake`).
EM_JS(void, web_start, (const char* selector, const char* arrow, int arrowWidth, int arrowHeight), {
  var canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) throw new Error("no canvas " + UTF8ToString(selector));
  var context = canvas.getContext("2d", {alpha: false});
  var s = {
    canvas: canvas,
    context: context,
    inputs: [],
    held: 0,
    x: 0,
    y: 0,
    wake: null,
    audio: null,
    gain: null,
    toneEnd: 0,
    tones: 0,   /* tones made */
    turns: 0,   /* how often the game has handed the browser its turn */
    asleep: false,  /* whether it waits for input with no timer */
    arrow: UTF8ToString(arrow),
    arrowWidth: arrowWidth,
    arrowHeight: arrowHeight,
    arrowSize: "",
    arrowCursor: "default",
    pointerVisible: false,
    ended: null
  };
  Module["burgerStand"] = s;
  canvas.style.cursor = "none";

  /* A key for the game (a character code, or 256 + a scan code), from the keyboard or
     from the page's own keys; it ends a wait that a key may end. */
  s.pushKey = function(code) {
    s.inputs.push(code << 3);
    if (s.wake) s.wake();
  };

  function buttons(bits, edge) {
    for (var bit = 1; bit <= 2; bit <<= 1) {
      if (bits & bit) s.inputs.push((bit << 3) | edge);
    }
    if (bits && s.wake) s.wake();
  }

  function resized() {
    s.inputs.push(3);
    if (s.wake) s.wake();
  }

  /* The screen pixel under the pointer. A whole coordinate names a CSS pixel, whose
     centre decides; a fractional one is the point itself. */
  function place(e) {
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    var x = e.clientX;
    var y = e.clientY;
    if (Number.isInteger(x)) x += 0.5;
    if (Number.isInteger(y)) y += 0.5;
    s.x = Math.min(319, Math.max(0, Math.floor((x - r.left) * 320 / r.width)));
    s.y = Math.min(199, Math.max(0, Math.floor((y - r.top) * 200 / r.height)));
  }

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
    if (s.audio.state === "suspended") s.audio.resume().catch(function(){});
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen().catch(function(){});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function(){});
    }
  }

  /* The arrow at the size of the screen's pixels on the page, rebuilt when that
     size changes, so it is the same arrow at every size of the canvas. */
  function updateArrow() {
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    var w = Math.max(1, Math.min(128, Math.round(s.arrowWidth * r.width / 320)));
    var h = Math.max(1, Math.min(128, Math.round(s.arrowHeight * r.height / 200)));
    var size = w + "x" + h;
    if (size === s.arrowSize) return;
    var c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    var g = c.getContext("2d");
    var image = g.createImageData(w, h);
    for (var y = 0; y < h; ++y) {
      var ay = Math.min(s.arrowHeight - 1, Math.floor((2 * y + 1) * s.arrowHeight / (2 * h)));
      for (var x = 0; x < w; ++x) {
        var ax = Math.min(s.arrowWidth - 1, Math.floor((2 * x + 1) * s.arrowWidth / (2 * w)));
        var code = s.arrow.charAt(ay * s.arrowWidth + ax);
        var at = 4 * (y * w + x);
        var level = code === "W" ? 255 : 0;
        image.data[at] = level;
        image.data[at + 1] = level;
        image.data[at + 2] = level;
        image.data[at + 3] = code === "." ? 0 : 255;
      }
    }
    g.putImageData(image, 0, 0);
    s.arrowSize = size;
    s.arrowCursor = "url(" + c.toDataURL("image/png") + ") 0 0, default";
    if (s.pointerVisible) canvas.style.cursor = s.arrowCursor;
  }

  var named = {Escape: 27, Enter: 13, Tab: 9, Backspace: 8};
  var scans = {
    ArrowLeft: 75, ArrowRight: 77, ArrowUp: 72, ArrowDown: 80, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62,
    F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, F11: 133, F12: 134
  };
  /* Still passed to the game, but left to the browser too: reload, full screen, tools. */
  var browserKeys = {F5: true, F11: true, F12: true};

  window.addEventListener("keydown", function(e) {
    startSound();
    if (e.isComposing) return;
    var altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (!altGraph && (e.ctrlKey || e.metaKey)) return;
    var key = e.key;
    if (key === "Enter" && e.altKey && !altGraph) {
      /* Alt+Enter belongs to the page, not to the game. */
      if (!e.repeat) toggleFullscreen();
      e.preventDefault();
      return;
    }
    var code = -1;
    if (Object.prototype.hasOwnProperty.call(named, key)) {
      code = named[key];
    } else if (Object.prototype.hasOwnProperty.call(scans, key)) {
      code = 256 + scans[key];
    } else if (key.length === 1 && (altGraph || !e.altKey)) {
      var c = key.charCodeAt(0);
      if (c >= 32 && c < 127) code = c;
    }
    if (code < 0) return;
    s.pushKey(code);
    if (!browserKeys[key]) e.preventDefault();
  });

  canvas.addEventListener("pointerdown", function(e) {
    startSound();
    place(e);
    var bit = (e.button === 0 ? 1 : (e.button === 2 ? 2 : 0)) & ~s.held;
    s.held |= bit;
    buttons(bit, 1);
    if (bit && canvas.setPointerCapture) {
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (error) {
      }
    }
    e.preventDefault();
  });
  window.addEventListener("pointermove", function(e) {
    place(e);
    /* Buttons count only while a press that began on the screen is held. */
    if (s.held) {
      var now = e.buttons & 3;
      buttons(now & ~s.held, 1);
      buttons(s.held & ~now, 2);
      s.held = now;
    }
  });
  function letGo(now) {
    buttons(s.held & ~now, 2);
    s.held &= now;
  }
  window.addEventListener("pointerup", function(e) {
    place(e);
    letGo(e.buttons & 3);
  });
  window.addEventListener("pointercancel", function() { letGo(0); });
  window.addEventListener("blur", function() { letGo(0); });
  canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });

  /* A new size of the canvas: the arrow at its new size, and the picture shown again. */
  function sizeChanged() {
    updateArrow();
    resized();
  }
  window.addEventListener("resize", sizeChanged);
  if (window.ResizeObserver) new ResizeObserver(sizeChanged).observe(canvas);
  updateArrow();
});

// The canvas's size in the display's own pixels, width | height << 16: it is given
// that many pixels, so that the browser never scales the picture (each of the
// screen's pixels then covers the same share of the canvas).
EM_JS(int, web_canvas_size, (void), {
  var s = Module["burgerStand"];
  var r = s.canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  var w = Math.min(16383, Math.max(1, Math.round(r.width * ratio)));
  var h = Math.min(16383, Math.max(1, Math.round(r.height * ratio)));
  if (s.canvas.width !== w || s.canvas.height !== h) {
    s.canvas.width = w;
    s.canvas.height = h;
  }
  return w | (h << 16);
});

// Where on the canvas the 4:3 picture lies, in the canvas's pixels (the rest is the
// letterbox), for whoever looks at the page's pixels.
EM_JS(void, web_picture_area, (int x, int y, int w, int h), {
  Module["burgerStand"].area = {x: x, y: y, width: w, height: h};
});

// Draws the rectangle (x, y, w, h) of the canvas-sized RGBA picture at `pixels`.
EM_JS(void, web_present_rect, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  var s = Module["burgerStand"];
  var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  s.context.putImageData(new ImageData(data, width, height), 0, 0, x, y, w, h);
});

EM_JS(int, web_input_waiting, (void), { return Module["burgerStand"].inputs.length ? 1 : 0; });

// The next input as web_start queues it, -1 for none.
EM_JS(int, web_take_input, (void), {
  var s = Module["burgerStand"];
  return s.inputs.length ? s.inputs.shift() : -1;
});

// The screen pixel under the pointer: x | y << 9.
EM_JS(int, web_pointer, (void), {
  var s = Module["burgerStand"];
  return s.x | (s.y << 9);
});

EM_JS(void, web_show_pointer, (int visible), {
  var s = Module["burgerStand"];
  s.pointerVisible = visible != 0;
  s.canvas.style.cursor = s.pointerVisible ? s.arrowCursor : "none";
});

// A square wave of `frequency` Hz for `seconds`, after any tone already sounding.
// Before the page's first key or click the browser allows no sound: none is made.
EM_JS(void, web_sound_tone, (double frequency, double seconds), {
  var s = Module["burgerStand"];
  if (!s.audio || s.audio.state === "closed") return;
  var start = Math.max(s.audio.currentTime, s.toneEnd);
  var tone = s.audio.createOscillator();
  tone.type = "square";
  tone.frequency.value = frequency;
  tone.connect(s.gain);
  tone.start(start);
  tone.stop(start + seconds);
  s.toneEnd = start + seconds;
  s.tones += 1;
});

EM_JS(double, web_time_of_day, (void), {
  var d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 +
         Math.floor(d.getMilliseconds() / 10);
});

// Hands the browser its turn for `milliseconds` (for ever when negative), or until
// input comes when `wakeOnKey`.
EM_ASYNC_JS(void, web_wait, (double milliseconds, int wakeOnKey), {
  var s = Module["burgerStand"];
  s.turns += 1;
  await new Promise(function(resolve) {
    var timer = 0;
    function done() {
      clearTimeout(timer);
      if (s.wake === done) s.wake = null;
      s.asleep = false;
      resolve();
    }
    if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    if (wakeOnKey) s.wake = done;
    /* With no timer the game sleeps until input: it has answered all that came. */
    s.asleep = milliseconds < 0;
  });
});

EM_JS(void, web_report_end, (int status), {
  var s = Module["burgerStand"];
  if (s) {
    s.ended = status;
    s.canvas.style.cursor = "default";
  }
  window.dispatchEvent(new CustomEvent("burgerstand-end", {detail: {status: status}}));
});

// The line editor waits for a key: the page brings up its keyboard for numbers
// (web/keyboard.js) and takes it away at the first turn that comes without this call.
EM_JS(void, web_key_entry_waits, (void), {
  if (Module["onKeyEntry"]) Module["onKeyEntry"]();
});

// clang-format on

namespace {

constexpr double kLongestWaitMilliseconds = 1000.0;
constexpr int kExtendedKey = 256;

double Milliseconds(platform::MachineTime time) {
  return static_cast<double>(time) / static_cast<double>(platform::kTimePerMillisecond);
}

platform::Input InputOf(int packed) {
  using Kind = platform::Input::Kind;
  const int value = packed >> 3;
  switch (packed & 7) {
    case 1:
      return {Kind::kButtonDown, {}, value};
    case 2:
      return {Kind::kButtonUp, {}, value};
    case 3:
      return {Kind::kShowAgain, {}, 0};
    default:
      if (value >= kExtendedKey) {
        return {Kind::kKey, ExtendedKey(static_cast<std::uint8_t>(value - kExtendedKey)), 0};
      }
      return {Kind::kKey, std::string(1, static_cast<char>(value)), 0};
  }
}

}  // namespace

WebBackend::WebBackend(const char* canvasSelector) {
  // The canvas takes bytes red, green, blue, alpha: little-endian words 0xAABBGGRR.
  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = 0xFF000000u | (std::uint32_t{palette[i][2]} << 16) |
                  (std::uint32_t{palette[i][1]} << 8) | std::uint32_t{palette[i][0]};
  }
  web_start(canvasSelector, kArrow, kArrowWidth, kArrowHeight);
}

platform::MachineTime WebBackend::Now() {
  return std::llround(emscripten_get_now() * static_cast<double>(platform::kTimePerMillisecond));
}

platform::MachineTime WebBackend::WaitUntil(platform::MachineTime deadline,
                                            platform::WaitFor what) {
  if (what == platform::WaitFor::kDeadline) {
    // The browser gets its turn at every frame, even a late one: it paints the canvas
    // and delivers events only then.
    double left = Milliseconds(deadline - Now());
    do {
      web_wait(std::max(0.0, std::floor(left)), 0);
      left = Milliseconds(deadline - Now());
    } while (left >= 1.0);
  } else {
    // The page shows its keys for numbers while the line editor waits.
    if (what == platform::WaitFor::kAnything) web_key_entry_waits();
    // Input ends the wait at once. Rounded up, so the last wait ends at or after the
    // deadline; with no deadline the page sets no timer at all.
    const bool never = what == platform::WaitFor::kNextInput || deadline >= platform::kNever;
    const double left = Milliseconds(deadline - Now());
    if (web_input_waiting() == 0) {
      web_wait(never ? -1.0 : std::clamp(std::ceil(left), 0.0, kLongestWaitMilliseconds), 1);
    }
  }
  return Now();
}

bool WebBackend::NextInput(platform::Input& input) {
  const int packed = web_take_input();
  if (packed < 0) return false;
  input = InputOf(packed);
  return true;
}

platform::PointerPixel WebBackend::Pointer() {
  const int packed = web_pointer();
  return {packed & 0x1FF, (packed >> 9) & 0xFF};
}

void WebBackend::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  const int packed = web_canvas_size();
  const platform::Size size{packed & 0xFFFF, packed >> 16};
  std::vector<platform::Rect> rects;
  if (scaler_.ResizeToFill(size) || whole_) {
    const platform::Rect& area = scaler_.Area();
    web_picture_area(area.x, area.y, area.width, area.height);
    picture_.assign(static_cast<std::size_t>(size.width) * size.height, 0u);
    rects.push_back({0, 0, size.width, size.height});
  } else {
    for (const platform::Rect& band : changed) {
      const platform::Rect r = scaler_.WindowRectOf(band);
      if (!r.Empty()) rects.push_back(r);
    }
  }
  whole_ = false;
  const platform::Target target{picture_.data(), size.width * 4, size};
  for (const platform::Rect& r : rects) {
    scaler_.Draw(screen, colours_, r, target);
    web_present_rect(picture_.data(), size.width, size.height, r.x, r.y, r.width, r.height);
  }
}

std::int32_t WebBackend::TimeOfDayHundredths() {
  const double hundredths = web_time_of_day();
  return static_cast<std::int32_t>(
      std::clamp(hundredths, 0.0, double{platform::kHundredthsPerDay - 1}));
}

void WebBackend::PlayTone(int frequency, double seconds) {
  if (frequency <= 0 || seconds <= 0.0) return;
  web_sound_tone(static_cast<double>(frequency), seconds);
}

void WebBackend::SetPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  web_show_pointer(visible ? 1 : 0);
}

void WebBackend::ReportEnd(int status) {
  web_report_end(status);
}
