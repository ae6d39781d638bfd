// Where the page puts the picture, the keys for the number entry and the line under
// the picture, chosen by what fits rather than by the screen's orientation: the keys
// below the picture or beside it, whichever leaves the larger picture. The choice and
// the picture's size are made for the tallest viewport seen at the present width, so
// that an on-screen keyboard (which makes the viewport lower, not narrower) leaves the
// picture as it was while it still fits; in the height that is left the keys draw
// together and stay on the screen, and the picture shrinks only when it no longer
// fits. Everything lies on whole device pixels, so the browser never resamples the
// picture. Upright, when the picture would be much larger with the phone on its side,
// a line says so. The notice of a new version, while it shows, covers nothing: it takes
// the width beside the whole where that is free, or else a strip at the bottom, and
// the rest is laid out in the room that is left.
var BurgerStandLayout = (function () {
  "use strict";
  var KEY_WIDTH = 64;
  var KEY_HEIGHT = 44;
  var GAP = 8;
  var PAD = 6;
  var UNDER = 22; // the line under the picture
  var HINT = 40; // the hint to turn the phone
  // The hint shows when the picture on its side would be at least this much wider.
  var TURN_GAIN = 1.25;
  var KEYS = 4;
  // The notice beside the rest: at least this wide, at most the widest.
  var NOTICE_NARROWEST = 200;
  var NOTICE_WIDEST = 320;

  var canvas = document.getElementById("screen");
  var keys = document.getElementById("keys");
  var under = document.getElementById("under");
  var hint = document.getElementById("turn-hint");
  var notice = document.getElementById("update");
  var coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : { matches: false };
  var seenWidth = -1;
  var tallest = 0;
  var laidOutFor = "";

  // The keys' block with `across` keys in a row.
  function keysBlock(across) {
    var rows = Math.ceil(KEYS / across);
    return {
      width: across * KEY_WIDTH + (across - 1) * GAP + 2 * PAD,
      height: rows * KEY_HEIGHT + (rows - 1) * GAP + 2 * PAD,
    };
  }
  var ROW = keysBlock(4);
  var SQUARE = keysBlock(2);
  var COLUMN = keysBlock(1);

  function pictureWidth(width, height) {
    return Math.max(0, Math.min(width, (height * 4) / 3));
  }

  // The larger picture of the keys below it and beside it, in `width` x `height`.
  function choose(width, height, withKeys) {
    if (!withKeys) {
      return { beside: false, keys: null, picture: pictureWidth(width, height - UNDER) };
    }
    var below = pictureWidth(width, height - ROW.height - UNDER);
    var beside = pictureWidth(width - COLUMN.width, height - UNDER);
    return beside > below
      ? { beside: true, keys: COLUMN, picture: beside }
      : { beside: false, keys: ROW, picture: below };
  }

  function insets() {
    var style = getComputedStyle(document.body);
    return {
      top: parseFloat(style.paddingTop) || 0,
      right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0,
      left: parseFloat(style.paddingLeft) || 0,
    };
  }

  function place(element, left, top, width, height) {
    element.style.left = left + "px";
    element.style.top = top + "px";
    if (width !== null) element.style.width = width + "px";
    if (height !== null) element.style.height = height + "px";
  }

  // The whole's width for a plan: the picture and the keys beside it.
  function planWidth(plan) {
    return plan.picture + (plan.beside ? plan.keys.width : 0);
  }

  // The notice's height at `width`.
  function noticeHeight(width) {
    notice.style.width = width + "px";
    return notice.getBoundingClientRect().height;
  }

  // Where the notice goes, when it shows: beside the rest, in the width that the rest
  // leaves free at its full size, or else under it, across the whole width.
  function placeNotice(width, height, tall, withKeys) {
    if (notice.hidden) return null;
    var free = width - planWidth(choose(width, tall, withKeys)) - GAP;
    if (free >= NOTICE_NARROWEST) {
      var wide = Math.min(free, NOTICE_WIDEST);
      var high = noticeHeight(wide);
      if (high <= height) return { beside: true, width: wide, height: high };
    }
    return { beside: false, width: width, height: noticeHeight(width) };
  }

  function layOut() {
    var ratio = window.devicePixelRatio || 1;
    var snap = function (v) {
      return Math.round(v * ratio) / ratio;
    };
    if (window.innerWidth !== seenWidth) {
      seenWidth = window.innerWidth;
      tallest = 0;
    }
    tallest = Math.max(tallest, window.innerHeight);
    var inset = insets();
    var width = window.innerWidth - inset.left - inset.right;
    var height = window.innerHeight - inset.top - inset.bottom;
    var tall = tallest - inset.top - inset.bottom;
    var withKeys = coarse.matches;
    var fullWidth = width;
    var noticeBox = placeNotice(width, height, tall, withKeys);
    if (noticeBox && noticeBox.beside) {
      width -= noticeBox.width + GAP;
    } else if (noticeBox) {
      height = Math.max(0, height - noticeBox.height);
      tall = Math.max(0, tall - noticeBox.height);
    }
    var plan = choose(width, tall, withKeys);

    // The picture's size, on whole device pixels, as it is with no keyboard up.
    var pictureDevice = Math.floor(plan.picture * ratio);
    var keysBox = plan.keys;
    var needed = function (pictureHeight, box) {
      if (!box) return pictureHeight;
      return plan.beside ? Math.max(pictureHeight, box.height) : pictureHeight + box.height;
    };
    var pictureHeight = Math.round((pictureDevice * 3) / 4) / ratio;
    // The height that is left: the keys beside the picture draw together first, then
    // the picture shrinks to what fits.
    if (needed(pictureHeight, keysBox) > height && plan.beside) keysBox = SQUARE;
    if (needed(pictureHeight, keysBox) > height) {
      var room = plan.beside || !keysBox ? height : height - keysBox.height;
      pictureDevice = Math.floor(pictureWidth(plan.picture, room) * ratio);
      pictureHeight = Math.round((pictureDevice * 3) / 4) / ratio;
    }
    var pictureWide = pictureDevice / ratio;
    var underShown = needed(pictureHeight + UNDER, keysBox) <= height;

    // The whole as one block, centred in the full height, then lifted into the
    // height that is left.
    var blockWidth = pictureWide + (plan.beside && keysBox ? keysBox.width : 0);
    var blockHeight = needed(pictureHeight + (underShown ? UNDER : 0), keysBox);
    // Beside it the notice comes right after the whole, and the two are centred together.
    var besideWidth = noticeBox && noticeBox.beside ? GAP + noticeBox.width : 0;
    var left = inset.left + Math.max(0, (fullWidth - blockWidth - besideWidth) / 2);
    var top = inset.top + Math.max(0, (tall - blockHeight) / 2);
    top = Math.max(inset.top, Math.min(top, inset.top + height - blockHeight));
    var pictureBlock = pictureHeight + (underShown ? UNDER : 0);
    var pictureTop = plan.beside && keysBox ? top + Math.max(0, (blockHeight - pictureBlock) / 2) : top;
    place(canvas, snap(left), snap(pictureTop), pictureWide, pictureHeight);
    place(under, snap(left), snap(pictureTop + pictureHeight), pictureWide, UNDER);
    // Whether the line shows at all is the page's state's (index.html): here only room.
    under.classList.toggle("no-room", !underShown);
    if (keysBox) {
      var keysLeft = plan.beside ? left + pictureWide : left + (pictureWide - keysBox.width) / 2;
      var keysTop = plan.beside ? top + (blockHeight - keysBox.height) / 2 : pictureTop + pictureHeight;
      if (!plan.beside && underShown) {
        // Below the picture the line under it comes after the keys.
        place(under, snap(left), snap(keysTop + keysBox.height), pictureWide, UNDER);
      }
      place(keys, snap(keysLeft), snap(keysTop), keysBox.width, keysBox.height);
    }
    keys.hidden = !keysBox;
    if (noticeBox && noticeBox.beside) {
      var noticeTop = top + Math.max(0, (blockHeight - noticeBox.height) / 2);
      place(notice, snap(left + blockWidth + GAP), snap(noticeTop), noticeBox.width, null);
    } else if (noticeBox) {
      place(notice, inset.left, snap(inset.top + height), noticeBox.width, null);
    }

    // Upright: would the picture be much larger on its side?
    var turned = choose(tall, width, withKeys);
    var wanted = withKeys && tall > width && turned.picture >= TURN_GAIN * plan.picture;
    var hintTop = top + blockHeight + GAP;
    hint.hidden = !(wanted && hintTop + HINT <= inset.top + height);
    if (!hint.hidden) place(hint, inset.left, snap(hintTop), width, null);
    laidOutFor = window.innerWidth + "x" + window.innerHeight;
  }

  window.addEventListener("resize", layOut);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layOut);
  if (coarse.addEventListener) coarse.addEventListener("change", layOut);
  if (window.ResizeObserver) new ResizeObserver(layOut).observe(document.documentElement);
  layOut();

  return {
    layOut: layOut,
    // The viewport's size that the page was last laid out for, "WxH".
    laidOutFor: function () {
      return laidOutFor;
    },
    // The viewport's height without an on-screen keyboard, at the present width.
    tallestHeight: function () {
      return tallest;
    },
  };
})();
