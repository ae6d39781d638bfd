// Plays the browser page of Burger Stand as a phone does, in Chromium's mobile
// emulation (a touch screen, a phone-sized viewport in landscape and in portrait):
// taps for clicks, the page's hidden input for the numbers that a soft keyboard types,
// the page's own keys for Left, Right, Enter and Esc. The replay harness plays the
// same game line by line beside it, and after every step the page must show the
// harness's screen. On the way: the picture keeps its size while a keyboard takes
// the viewport's height, on phones and a tablet held both ways; a page hidden for 30 s
// in a store day comes back to the same item with the same time left. Then the page
// must be installable, offer a new build when one is ready, and start again from its
// offline cache with its server stopped. Apart from the game: a file that fails to
// load is said in plain words with a retry that then works, and with JavaScript off
// the page says what it needs.
//
//   node mobile-test.mjs
//
// The test serves the page itself, so that it can stop the server. Settings, from the
// environment:
//   BURGERSTAND_WEB_PAGE    the built page (default build/web/page)
//   BURGERSTAND_REPLAY      the replay harness (default build/default/burgerstand-replay)
//   BURGERSTAND_ASSETS      the artwork folder (default assets/)
//   CHROMIUM                the browser (default: chromium found on PATH)
//   BURGERSTAND_WEB_OUT     where screens of a failed step are written (default: a
//                           new folder under the system's temporary folder)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import {
  DrivenReplay,
  HEIGHT,
  WIDTH,
  decodePng,
  difference,
  findChromium,
  launchWithProfile,
  orderedChecks,
  pageHelpers,
  servePage,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const pageDir = process.env.BURGERSTAND_WEB_PAGE || path.join(root, 'build/web/page');
const replayPath = process.env.BURGERSTAND_REPLAY || path.join(root, 'build/default/burgerstand-replay');
const assets = process.env.BURGERSTAND_ASSETS || path.join(root, 'assets');

// A phone of today, held both ways; smaller and larger screens for the keyboard check.
const LANDSCAPE = { width: 844, height: 390 };
const PORTRAIT = { width: 390, height: 844 };
// Where the notice of a new version must leave the whole picture free: phones both
// ways and a desktop's window.
const NOTICE_SCREENS = [{ width: 360, height: 640 }, PORTRAIT, LANDSCAPE, { width: 1280, height: 800 }];
// `turnHint`: upright, the picture would be much larger on its side (a phone), or not.
const SCREENS = [
  { size: { width: 360, height: 640 }, turnHint: true },
  { size: PORTRAIT, turnHint: true },
  { size: LANDSCAPE, turnHint: false },
  { size: { width: 768, height: 1024 }, turnHint: false },
];
// The share of the viewport's height that an on-screen keyboard leaves, from a
// small one to one that leaves 170 px of a phone on its side.
const KEYBOARD_LEFT = [0.75, 0.55, 0.44];
// How long the page stays hidden in the store, on the time of day.
const AWAY_SECONDS = 30;
const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const TITLE_SECONDS = 2;
const STEP_TIMEOUT_MS = 10000;
const START_TIMEOUT_MS = 30000;
const SETTLE_TURNS = 4;
// The harness's clock at start-up; the page's clock is set to the harness's in the
// store, whose tickets and timer go by the time of day.
const START_CLOCK = '12:00:00.00';
const DAY = new Date(2024, 0, 1).getTime();
const START_SECONDS = 12 * 3600;

// The game, step by step. Each action is carried out by the harness and on the page:
//   tap [x, y]    a click on that screen pixel / a tap there
//   tapNeeded     the same, on the store's button of the ingredient the item needs now
//   type TEXT     typed keys / text put into the page's input, as a soft keyboard does
//   erase         Backspace / the soft keyboard's delete, taking a character from the input
//   key NAME      the key / a tap on the page's key of that name (left, right, enter, esc)
//   softEnter     Enter / the Enter key of the soft keyboard
//   wait S        S seconds of the game's time / nothing: the page's own time passes
// `keyboard` says whether the page must show its keyboard for numbers after the step;
// `clock` sets the page's clock: 'ticket' to the harness's start of the item before the
// page's actions, 'now' to the harness's time after them.
const steps = [
  { name: 'main-menu', actions: [{ wait: TITLE_SECONDS + 1 }], keyboard: false },
  { name: 'order-food', actions: [{ tap: [80, 65] }], keyboard: false },
  { name: 'purchase-dialog', actions: [{ tap: [40, 60] }], keyboard: true },
  { name: 'quantity-typed', actions: [{ type: '13' }, { erase: true }, { type: '2' }], keyboard: true },
  { name: 'purchased', actions: [{ key: 'enter' }], keyboard: false },
  { name: 'order-food-again', actions: [{ wait: 4 }], keyboard: false },
  { name: 'portrait', turn: PORTRAIT, actions: [], keyboard: false },
  { name: 'main-menu-again', actions: [{ tap: [280, 9] }], keyboard: false },
  { name: 'menu-prices', actions: [{ tap: [80, 145] }], keyboard: false },
  { name: 'change-prices', actions: [{ tap: [115, 165] }], keyboard: true },
  {
    name: 'first-price',
    actions: [{ type: '45' }, { key: 'left' }, { type: '.' }, { key: 'right' }, { key: 'enter' }],
    keyboard: true,
  },
  { name: 'second-price-dropped', actions: [{ type: '9' }, { key: 'esc' }], keyboard: true },
  { name: 'third-price', actions: [{ type: '2,5' }, { softEnter: true }], keyboard: true },
  { name: 'prices-entered', actions: Array.from({ length: 6 }, () => ({ softEnter: true })), keyboard: false },
  { name: 'landscape', turn: LANDSCAPE, actions: [{ tap: [280, 9] }], keyboard: false },
  { name: 'store-open', actions: [{ tap: [80, 105] }], clock: 'ticket', keyboard: false },
  { name: 'first-ingredient', actions: [{ tapNeeded: true }], clock: 'now', keyboard: false },
  { name: 'second-ingredient', actions: [{ tapNeeded: true }], clock: 'now', keyboard: false },
  { name: 'day-report', actions: [{ wait: 16 }], clock: 'now', keyboard: false },
];

const describeAction = (a) =>
  a.tap ? `a tap at (${a.tap.join(', ')})`
    : a.tapNeeded ? 'a tap on the needed ingredient'
      : a.type ? `typing "${a.type}"`
        : a.erase ? 'a soft Backspace'
          : a.key ? `the page's ${a.key} key`
            : a.softEnter ? 'the soft Enter'
              : `${a.wait} s`;

// A time of day in hundredths of a second as the page's Date.
function dateAt(hundredths) {
  return new Date(DAY + hundredths * 10);
}
// The harness's clock (seconds) as the game reads it: to the hundredth, cut.
function clockDate(seconds) {
  return dateAt(Math.floor(seconds * 100 + 1e-6));
}
// A time the game has read and kept in single precision (a ticket's start).
function keptDate(seconds) {
  return dateAt(Math.round(seconds * 100));
}

// The centre of the hotspot of the ingredient that the item needs now, when assembling
// it leaves a further step (a last step would end the item in a pause, whose length the
// page would spend on its own clock).
function neededButton(state) {
  const step = state.recipeStep;
  assert.ok(state.itemSequence[step + 1] > 0, `the item has a step after step ${step} (${state.itemSequence})`);
  const spot = state.hotspots.find((h) => h.label === `LINE${state.neededIngredient}`);
  assert.ok(spot, `a button for ingredient ${state.neededIngredient}`);
  return [spot.x + Math.floor(spot.w / 2), spot.y + Math.floor(spot.h / 2)];
}

describe('the page on a phone', () => {
  let workDir;
  let outDir;
  let replay;
  let server;
  let pageCopy;
  let context;
  let page;
  let canvas;
  let lastState = null;
  // The time of day that the page spent out of sight, which the game does not see.
  let awaySeconds = 0;
  const screens = {};
  const pageErrors = [];
  const ordered = orderedChecks(it, pageErrors);
  const check = ordered.check;

  before(async () => {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-mobile-'));
    outDir = process.env.BURGERSTAND_WEB_OUT || path.join(workDir, 'failed');
    replay = new DrivenReplay(replayPath, assets, workDir);
    replay.send(`clock ${START_CLOCK}`);
    // A copy, which the update check changes as a new build would.
    pageCopy = path.join(workDir, 'page');
    fs.cpSync(pageDir, pageCopy, { recursive: true });
    server = await servePage(pageCopy);
    context = await launchWithProfile(chromium, path.join(workDir, 'profile'), {
      viewport: LANDSCAPE,
      ...PHONE,
    });
    page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
    });
    await page.addInitScript(pageHelpers, {});
    // The page's Date stands still at the harness's start-up time until the test moves
    // it. (Installed before the page loads: installed later, the fake clock would
    // also set the page's monotonic time back, in the middle of the game's waits.)
    await page.clock.setFixedTime(clockDate(START_SECONDS));
    canvas = page.locator('#screen');
  });

  after(async () => {
    if (context) await context.close();
    if (server) await server.stop();
    if (replay) {
      const end = await replay.quit();
      if (ordered.failed === null) assert.match(end, /end: script\s*$/, 'the harness played to the end');
    }
    if (ordered.failed === null && workDir) fs.rmSync(workDir, { recursive: true, force: true });
  });

  async function keepScreens(name, file) {
    fs.mkdirSync(outDir, { recursive: true });
    await canvas.screenshot({ path: path.join(outDir, `${name}-page.png`) });
    fs.copyFileSync(file, path.join(outDir, `${name}-expected.png`));
    return `screens kept in ${outDir}`;
  }

  // The page comes to the harness's screen: the centre of each screen pixel of the part
  // of the canvas the game draws into has the harness's colour, and the canvas is 4:3.
  async function expectScreen(name, { rgb, file }, timeout = STEP_TIMEOUT_MS) {
    await page.evaluate(([n, b]) => window.burgerStandTest.remember(n, b), [name, rgb.toString('base64')]);
    try {
      await page.waitForFunction((n) => window.burgerStandTest.matchedAt(n), name, { polling: 'raf', timeout });
    } catch {
      const have = Buffer.from(await page.evaluate(() => window.burgerStandTest.canvasBase64()), 'base64');
      throw new Error(`the page never showed ${name}: ${difference(have, rgb)}; ${await keepScreens(name, file)}`);
    }
    const box = await canvas.boundingBox();
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `the canvas is 4:3, not ${box.width} x ${box.height}`);
  }

  // A page loaded again finds the game it kept and asks whether to go on with it
  // (web/keep.js): a new game begins.
  async function newGameOverKept() {
    await page.waitForFunction(() => ['running', 'asking'].includes(document.body.dataset.state), null, {
      timeout: START_TIMEOUT_MS,
    });
    const asked = await page.evaluate(() => document.body.dataset.state === 'asking');
    assert.ok(asked, 'the page asks whether to go on with the game it kept');
    await page.locator('#resume-new').tap();
  }

  async function settle() {
    const turn = await page.evaluate(() => window.burgerStandTest.turns());
    await page.waitForFunction((t) => window.burgerStandTest.settled(t), turn + SETTLE_TURNS, {
      polling: 'raf',
      timeout: STEP_TIMEOUT_MS,
    });
  }

  async function tapScreenPixel([x, y]) {
    const box = await canvas.boundingBox();
    await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT);
  }

  // A finger on one of the page's keys.
  async function tapKey(name) {
    const box = await page.locator(`#keys button[data-key=${name}]`).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  // What a soft keyboard does to the focused input: insertText is the browser's own
  // text input (as an on-screen keyboard or an input method gives it); a deletion is
  // made the way the browser makes one, the text shortened and an input event.
  async function typeIntoEntry(text) {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry', 'the page\'s input has the focus');
    await page.keyboard.insertText(text);
  }
  async function eraseInEntry() {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry', 'the page\'s input has the focus');
    await page.evaluate(() => {
      const entry = document.getElementById('entry');
      entry.value = entry.value.slice(0, -1);
      entry.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'deleteContentBackward' }));
    });
  }

  // Whether the keyboard for numbers is up: the input focused with inputmode
  // "decimal" and the page's keys usable; or down.
  async function keyboardShown() {
    return page.evaluate(() => {
      const entry = document.getElementById('entry');
      const keys = [...document.querySelectorAll('#keys button')].map((b) => b.getAttribute('aria-disabled'));
      if (document.activeElement === entry && entry.inputMode === 'decimal' && keys.every((k) => k === 'false')) {
        return true;
      }
      // Between taps the input keeps the focus with inputmode "none": no keyboard.
      const focused = document.activeElement === entry;
      if ((!focused || entry.inputMode === 'none') && keys.every((k) => k === 'true')) return false;
      return `focus on "${document.activeElement.id}", inputmode ${entry.inputMode}, keys ${keys}`;
    });
  }
  async function expectKeyboard(wanted) {
    try {
      await page.waitForFunction(
        (w) => {
          const entry = document.getElementById('entry');
          const up = document.activeElement === entry && entry.inputMode === 'decimal';
          return up === w;
        },
        wanted,
        { timeout: STEP_TIMEOUT_MS },
      );
    } catch {
      // reported below with what the page shows
    }
    assert.equal(await keyboardShown(), wanted, `the keyboard for numbers is ${wanted ? 'up' : 'down'}`);
  }

  // Where the picture, the keys and the line under the picture are, in CSS pixels.
  async function layout() {
    // Once the page is laid out for the viewport's size, and has drawn a frame.
    // The game draws the canvas again at its new size at its next turn.
    await page.waitForFunction(() => {
      const canvas = document.getElementById('screen');
      const r = canvas.getBoundingClientRect();
      return BurgerStandLayout.laidOutFor() === `${innerWidth}x${innerHeight}` &&
        canvas.width === Math.round(r.width * devicePixelRatio) && canvas.height === Math.round(r.height * devicePixelRatio);
    }, null, { timeout: STEP_TIMEOUT_MS });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate(() => {
      const rect = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
      };
      const root = document.documentElement;
      const canvas = document.getElementById('screen');
      return {
        viewport: { width: innerWidth, height: innerHeight },
        scroll: { width: root.scrollWidth, height: root.scrollHeight },
        canvas: rect(canvas),
        bitmap: { width: canvas.width, height: canvas.height },
        ratio: devicePixelRatio,
        keys: rect(document.getElementById('keys')),
        under: rect(document.getElementById('under')),
        underShown: getComputedStyle(document.getElementById('under')).visibility === 'visible',
        buttons: [...document.querySelectorAll('#keys button')].map(rect),
      };
    });
  }

  // Everything inside the viewport, nothing to scroll, every key big enough for a
  // finger, the picture 4:3 on whole device pixels, its bitmap as many pixels.
  function checkOnScreen(l) {
    const { viewport, canvas: c } = l;
    assert.ok(l.scroll.width <= viewport.width && l.scroll.height <= viewport.height, 'nothing to scroll');
    const shown = [['the picture', c], ['the keys', l.keys], ...l.buttons.map((b) => ['a key', b])];
    if (l.underShown) shown.push(['the line under the picture', l.under]);
    for (const [what, r] of shown) {
      assert.ok(r.left >= -0.01 && r.top >= -0.01 && r.right <= viewport.width + 0.01 && r.bottom <= viewport.height + 0.01,
        `${what} is on the screen of ${viewport.width} x ${viewport.height}: ${JSON.stringify(r)}`);
      assert.ok(r.width > 0 && r.height > 0, `${what} is shown`);
    }
    for (const b of l.buttons) assert.ok(b.width >= 44 && b.height >= 44, 'a key is big enough for a finger');
    assert.ok(Math.abs(c.width * 3 - c.height * 4) <= 4, `the picture is 4:3, not ${c.width} x ${c.height}`);
    for (const [edge, v] of Object.entries({ left: c.left, top: c.top, width: c.width, height: c.height })) {
      assert.ok(Math.abs(v * l.ratio - Math.round(v * l.ratio)) < 0.1, `the picture's ${edge} is on a device pixel: ${v}`);
    }
    assert.deepEqual(l.bitmap, { width: Math.round(c.width * l.ratio), height: Math.round(c.height * l.ratio) },
      'the canvas has a pixel for each device pixel');
  }

  // The picture as large as it fits with the keys below it or beside it, whichever
  // gives the larger (`beside`), the line under the picture right under it or under
  // the keys below it, within the picture's width.
  async function checkFits(turn, beside) {
    const l = await layout();
    const { viewport, canvas: c, keys: k, under: u } = l;
    assert.deepEqual(viewport, turn, 'the viewport');
    checkOnScreen(l);
    const near = (a, b) => Math.abs(a - b) <= 1;
    assert.ok(l.underShown, 'the line under the picture is shown');
    assert.ok(u.left >= c.left - 0.5 && u.right <= c.right + 0.5, `the line under the picture is within its width: ${JSON.stringify(u)}`);
    if (beside) {
      assert.ok(k.left >= c.right - 0.5, 'the keys are beside the picture');
      assert.ok(near(u.top, c.bottom), 'the line is right under the picture');
      assert.ok(near(c.height + u.height, viewport.height) || near(c.width + k.width, viewport.width),
        `the picture is as large as it fits: ${c.width} x ${c.height}`);
    } else {
      assert.ok(k.top >= c.bottom - 0.5, 'the keys are below the picture');
      assert.ok(u.top >= k.bottom - 0.5, 'the line is under the keys');
      assert.ok(near(c.width, viewport.width) || near(c.height + k.height + u.height, viewport.height),
        `the picture is as large as it fits: ${c.width} x ${c.height}`);
    }
    return l;
  }

  check('the page loads in landscape, fits the screen and holds still under fingers', async () => {
    await page.goto(server.url);
    await page.waitForFunction(() => window.burgerStandTest.firstDrawing(), null, {
      polling: 'raf',
      timeout: START_TIMEOUT_MS,
    });
    await checkFits(LANDSCAPE, true);
    const still = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const press = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      canvas.dispatchEvent(press);
      return {
        viewport: document.querySelector('meta[name=viewport]').content,
        touchAction: [getComputedStyle(document.body).touchAction, getComputedStyle(canvas).touchAction],
        userSelect: getComputedStyle(document.body).userSelect,
        longPressMenu: !press.defaultPrevented,
      };
    });
    assert.match(still.viewport, /width=device-width/);
    assert.match(still.viewport, /viewport-fit=cover/);
    assert.deepEqual(still.touchAction, ['none', 'none'], 'no scrolling or zooming by touch');
    assert.equal(still.userSelect, 'none');
    assert.equal(still.longPressMenu, false, 'a long press opens no menu');
  });

  for (const step of steps) {
    const what = step.actions.length ? `after ${step.actions.map(describeAction).join(', ')}` : '';
    const turned = step.turn ? ` turned to ${step.turn.width > step.turn.height ? 'landscape' : 'portrait'}` : '';
    check(`${step.name}: the page shows the harness's screen${turned} ${what}`, async () => {
      // The harness first: its state chooses the taps on the store's buttons, its
      // clock the page's.
      const actions = step.actions.map((a) => (a.tapNeeded ? { tap: neededButton(lastState) } : a));
      for (const a of actions) {
        if (a.tap) replay.send(`click ${a.tap[0]} ${a.tap[1]}`);
        if (a.type) replay.send(`type ${a.type.replace(',', '.')}`);
        if (a.erase) replay.send('key backspace');
        if (a.key) replay.send(`key ${a.key}`);
        if (a.softEnter) replay.send('key enter');
        if (a.wait) replay.send(`wait ${a.wait}`);
      }
      replay.send('frames 3');
      const expected = await replay.shot(step.name);
      lastState = expected.state;
      screens[step.name] = expected;

      if (step.turn) {
        await page.setViewportSize(step.turn);
        await checkFits(step.turn, step.turn.width > step.turn.height);
      }
      if (step.clock === 'ticket') await page.clock.setFixedTime(keptDate(expected.state.ticketStartTime));
      for (const [i, a] of actions.entries()) {
        if (a.tap) await tapScreenPixel(a.tap);
        if (a.type) await typeIntoEntry(a.type);
        if (a.erase) await eraseInEntry();
        if (a.key) await tapKey(a.key);
        if (a.softEnter) await page.keyboard.press('Enter');
        // Keys wait in the game's queue; a tap is seen at the game's next look at the
        // pointer, which must come before the next action. (Not after the last: it
        // may lead into a pause, whose turns are long.)
        if (a.tap && i + 1 < actions.length) await settle();
      }
      if (step.clock) {
        // The game takes the tap at the time the harness took it, then the time moves on.
        await settle();
        await page.clock.setFixedTime(clockDate(expected.state.clock + awaySeconds));
      }
      await expectScreen(step.name, expected, step.name === 'main-menu' ? START_TIMEOUT_MS : STEP_TIMEOUT_MS);
      await expectKeyboard(step.keyboard);
    });
    if (step.name === 'purchase-dialog') {
      check('the picture keeps its size while a keyboard takes the height, and the keys stay on the screen', async () => {
        for (const { size: full, turnHint } of SCREENS) {
          const beside = full.width > full.height;
          await page.setViewportSize(full);
          const at = await checkFits(full, beside);
          const hint = await page.evaluate(() => {
            const line = document.getElementById('turn-hint');
            return line.hidden ? null : line.getBoundingClientRect();
          });
          assert.equal(hint !== null, turnHint, `the hint to turn the screen on ${full.width} x ${full.height}`);
          if (hint) {
            assert.ok(hint.top >= at.under.bottom - 0.5 && hint.bottom <= full.height, 'the hint lies under the rest, on the screen');
          }
          for (const share of KEYBOARD_LEFT) {
            const left = { width: full.width, height: Math.round(full.height * share) };
            await page.setViewportSize(left);
            const l = await layout();
            const where = `${full.width} x ${full.height} with ${left.height} px left`;
            checkOnScreen(l);
            const fits = beside ? at.canvas.height <= left.height : at.canvas.height + l.keys.height <= left.height;
            if (fits) {
              assert.deepEqual([l.canvas.width, l.canvas.height], [at.canvas.width, at.canvas.height],
                `the picture keeps its size on ${where}`);
            } else {
              assert.ok(l.canvas.width < at.canvas.width, `the picture that no longer fits is smaller on ${where}`);
            }
            assert.equal(beside, l.keys.left >= l.canvas.right - 0.5, `the keys stay where they were on ${where}`);
          }
          await page.setViewportSize(full);
          const back = await layout();
          assert.deepEqual(back.canvas, at.canvas, `the picture is as it was on ${full.width} x ${full.height}`);
        }
        await page.setViewportSize(LANDSCAPE);
        await expectScreen('purchase-dialog', screens['purchase-dialog']);
        await expectKeyboard(true);
      });
    }
    if (step.name === 'store-open') {
      check(`hidden for ${AWAY_SECONDS} s in the store, the page comes back to the same item with the same time left`, async () => {
        const sight = (hidden) => page.evaluate((h) => {
          Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
          Object.defineProperty(document, 'hidden', { value: h, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await sight(true);
        // The game stands still: it sleeps with no timer and takes no turns.
        await page.waitForFunction(() => Module.burgerStand.asleep, null, { timeout: STEP_TIMEOUT_MS });
        const turns = await page.evaluate(() => Module.burgerStand.turns);
        awaySeconds = AWAY_SECONDS;
        await page.clock.setFixedTime(clockDate(lastState.clock + awaySeconds));
        await new Promise((resolve) => setTimeout(resolve, 1500));
        assert.equal(await page.evaluate(() => Module.burgerStand.turns), turns, 'no turns while hidden');
        await sight(false);
        await settle();
        await expectScreen('store-open', screens['store-open']);
      });
    }
    if (step.name === 'main-menu') {
      check('the page\'s keys do nothing while the game wants no keys (its Esc would end the game)', async () => {
        await tapKey('esc');
        await tapKey('enter');
        await settle();
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
        await expectScreen('main-menu', screens['main-menu']);
      });
    }
  }

  // The screens matched; the harness's state says what they showed was the game meant.
  check('the game played was a purchase, a price entry and a store day with its report', async () => {
    const before = screens['order-food'].state;
    const bought = screens['order-food-again'].state;
    assert.equal(bought.Ingredient[1].stock, before.Ingredient[1].stock + 12, '12 burgers bought');
    const priced = screens['prices-entered'].state;
    assert.deepEqual(priced.MenuItem.slice(1, 4).map((m) => m.price), [4.5, 0, 2.5], 'the prices typed');
    const open = screens['store-open'].state;
    const assembled = screens['second-ingredient'].state;
    assert.equal(open.storeOpen, 1, 'the store opened');
    assert.equal(assembled.recipeStep, 3, 'two steps of the first item were assembled');
    const report = screens['day-report'].state;
    assert.equal(report.storeOpen, 0, 'the day ended');
    assert.equal(report.hotspots.length, 1, 'on the sales report');
  });

  check('the manifest and the service worker make the page installable', async () => {
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium finds nothing that keeps the page from being installed');
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Burger Stand');
    assert.equal(data.display, 'fullscreen');
    assert.equal(data.orientation, 'landscape');
    await cdp.detach();
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    assert.ok(controlled, 'the service worker controls the page');
  });

  check('the first visit downloaded each file of the game once', async () => {
    for (const file of ['burgerstand.js', 'burgerstand.wasm', 'burgerstand.data']) {
      const sent = server.requests().filter((r) => r.startsWith(`GET /${file} `) && r.endsWith(' 200'));
      assert.equal(sent.length, 1, `${file} was sent whole once: ${server.requests().join(', ')}`);
    }
  });

  check('a new build is offered ("a new version is ready — restart"), and the restart plays it', async () => {
    const workerFile = path.join(pageCopy, 'service-worker.js');
    const worker = fs.readFileSync(workerFile, 'utf8');
    assert.match(worker, /var CACHE = "burgerstand-[0-9a-f]+";/);
    fs.writeFileSync(workerFile, worker.replace(/var CACHE = "(burgerstand-[0-9a-f]+)";/, 'var CACHE = "$1-next";'));
    await page.reload();
    await newGameOverKept();
    const notice = page.locator('#update');
    await notice.waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
    assert.match(await notice.innerText(), /a new version is ready — restart/i);
    // Until the player chooses, the game of the build it started with plays on.
    await expectScreen('main-menu', screens['main-menu'], START_TIMEOUT_MS);
    // The notice takes room of its own on every screen, and the store's buttons along
    // the picture's bottom stay free for fingers.
    await tapScreenPixel([80, 105]);
    await settle();
    for (const size of NOTICE_SCREENS) {
      await page.setViewportSize(size);
      const l = await layout();
      checkOnScreen(l);
      const where = `${size.width} x ${size.height}`;
      const free = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const n = document.getElementById('update').getBoundingClientRect();
        // Every CSS pixel of the picture: the picture is the topmost thing there. The
        // keys and the line under it touch its edges, where the browser's hit test
        // of a point rounds to either side: there the notice's rectangle is checked.
        let covered = 0;
        const by = {};
        for (let y = Math.ceil(r.top) + 1.5; y < r.bottom - 1; ++y) {
          for (let x = Math.ceil(r.left) + 1.5; x < r.right - 1; ++x) {
            const top = document.elementFromPoint(x, y);
            if (top?.id !== 'screen') {
              covered += 1;
              const what = `${top ? top.id || top.tagName : 'nothing'} from row ${Math.floor(y)}`;
              by[top ? top.id || top.tagName : 'nothing'] ??= what;
            }
          }
        }
        return { covered, by: Object.values(by).join(', '), notice: { left: n.left, top: n.top, right: n.right, bottom: n.bottom, width: n.width, height: n.height } };
      });
      assert.equal(free.covered, 0, `no pixel of the picture is covered on ${where}: ${free.by}`);
      const n = free.notice;
      assert.ok(n.width > 0 && n.left >= -0.01 && n.top >= -0.01 && n.right <= size.width + 0.01 &&
        n.bottom <= size.height + 0.01, `the notice is on the screen of ${where}: ${JSON.stringify(n)}`);
      const c = l.canvas;
      assert.ok(n.left >= c.right - 0.01 || n.top >= c.bottom - 0.01, `the notice is beside or under the picture on ${where}`);
      if (l.keys.width > 0 && !(await page.locator('#keys').isHidden())) {
        const k = l.keys;
        assert.ok(n.left >= k.right - 0.01 || n.top >= k.bottom - 0.01, `the notice leaves the keys free on ${where}`);
      }
      if (l.underShown) {
        const u = l.under;
        assert.ok(n.left >= u.right - 0.01 || n.top >= u.bottom - 0.01 || n.right <= u.left + 0.01,
          `the notice leaves the line under the picture free on ${where}`);
      }
      const restart = await page.locator('#restart').boundingBox();
      assert.ok(restart.y >= n.top - 0.01 && restart.y + restart.height <= n.bottom + 0.01, 'the restart button is in the notice');
    }
    await page.setViewportSize(LANDSCAPE);
    await Promise.all([page.waitForEvent('load', { timeout: START_TIMEOUT_MS }), page.locator('#restart').tap()]);
    await newGameOverKept();
    await expectScreen('main-menu', screens['main-menu'], START_TIMEOUT_MS);
    const caches = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return window.caches.keys();
    });
    assert.equal(caches.length, 1, `one cache is kept: ${caches}`);
    assert.match(caches[0], /-next$/, 'the new build\'s');
    assert.ok(await notice.isHidden(), 'no notice after the restart');
  });

  check('with the server stopped the page starts again from its cache and plays', async () => {
    await server.stop();
    const response = await page.reload();
    assert.ok(response.fromServiceWorker(), 'the page came from the service worker');
    await newGameOverKept();
    const guide = await page.evaluate(() => fetch('guide.html').then(async (r) => ({ ok: r.ok, text: await r.text() })));
    assert.ok(guide.ok && guide.text.includes('I clicked the ingredient and nothing happened'), 'the guide is there offline too');
    await expectScreen('main-menu', screens['main-menu'], START_TIMEOUT_MS);
    await tapScreenPixel([80, 65]);
    await expectScreen('order-food', screens['order-food']);
  });
});

describe('the page when a file of the game does not load', () => {
  let browser;
  let server;

  before(async () => {
    server = await servePage(pageDir);
    browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: ['--headless', '--disable-gpu'] });
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  // Each file fails once, as a missing file or as a network that drops it; the
  // page says so in plain words, with nothing of a game that is not there (no "Save
  // recording"), and its retry, tapped or pressed by its key, loads the game.
  const failures = [
    { file: 'burgerstand.js', how: 'network' },
    { file: 'burgerstand.wasm', how: 'missing' },
    { file: 'burgerstand.wasm', how: 'network', byKey: true },
    { file: 'burgerstand.data', how: 'missing' },
    { file: 'burgerstand.data', how: 'network' },
  ];
  for (const { file, how, byKey } of failures) {
    const retried = byKey ? 'a retry by its key' : 'a retry';
    it(`${file} ${how === 'missing' ? 'missing' : 'dropped by the network'}: a plain message and ${retried} that works`, async () => {
      const context = await browser.newContext({ viewport: LANDSCAPE, ...PHONE, serviceWorkers: 'block' });
      try {
        const page = await context.newPage();
        // Failing until the retry (the game's loader asks for the .wasm twice itself).
        let failing = true;
        let asked = 0;
        await page.route(`**/${file}`, async (route) => {
          asked += 1;
          if (!failing) return route.continue();
          return how === 'missing' ? route.fulfill({ status: 404, body: 'not found' }) : route.abort('failed');
        });
        await page.addInitScript(pageHelpers, {});
        await page.goto(server.url);
        const problem = page.locator('#problem');
        await problem.waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
        const text = await problem.innerText();
        assert.match(text, /could not be loaded/);
        assert.doesNotMatch(text, /Aborted|ASSERTIONS|wasm|RuntimeError|undefined/, 'plain words');
        assert.ok(await page.locator('#status').isHidden(), 'no "Loading" left');
        assert.ok(!(await page.locator('#save-recording').isVisible()), 'no "Save recording" without a game');
        assert.ok(!(await page.locator('#screen').isVisible()), 'no picture without a game');
        const askedBefore = asked;
        failing = false;
        if (byKey) {
          await page.keyboard.press('Shift');
          assert.match(await problem.innerText(), /Try again\s+Alt\+R/, 'the retry\'s key shows once a keyboard is used');
          await page.keyboard.press('Alt+KeyR');
        } else {
          await page.locator('#retry').tap();
        }
        await page.waitForFunction(() => Module.burgerStand && window.burgerStandTest.firstDrawing(), null,
          { polling: 'raf', timeout: START_TIMEOUT_MS });
        assert.ok(await problem.isHidden(), 'the message is gone');
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
        assert.ok(asked > askedBefore, `${file} was asked for again`);
      } finally {
        await context.close();
      }
    });
  }

  it('with JavaScript off the page says what it needs, and nothing else', async () => {
    const context = await browser.newContext({ viewport: LANDSCAPE, ...PHONE, javaScriptEnabled: false });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      const text = await page.locator('body').innerText();
      assert.match(text, /needs JavaScript/);
      assert.doesNotMatch(text, /Loading|Save recording|guide|new version|could not be loaded/, `only the text that says so: ${text}`);
      const shown = await page.evaluate(() => [...document.body.querySelectorAll('*')]
        .filter((e) => !e.closest('noscript') && e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible')
        .map((e) => e.id || e.tagName));
      assert.deepEqual(shown, [], 'nothing but the text shows');
    } finally {
      await context.close();
    }
  });
});
