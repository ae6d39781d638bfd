// Burger Stand on a touch screen: the page holds still under the fingers. A tap on
// the picture reaches the game as a click through its pointer events; here nothing
// else may happen: no scrolling, no zoom (pinch or double tap), no text selection,
// no menu on a long press. The style sheet says the same with touch-action and
// user-select; this covers the browsers that go by events instead.
(function () {
  "use strict";
  function refuse(event) {
    if (event.cancelable) event.preventDefault();
  }
  document.addEventListener("contextmenu", refuse);
  document.addEventListener("selectstart", refuse);
  document.addEventListener("dblclick", refuse);
  // Safari's own pinch gestures.
  document.addEventListener("gesturestart", refuse);
  document.addEventListener("gesturechange", refuse);
  // A finger dragged over the page neither scrolls it nor pulls it down to reload.
  document.addEventListener("touchmove", refuse, { passive: false });
})();
