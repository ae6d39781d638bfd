// Plays the browser page of Burger Stand in a real Chromium and checks, screen by
// screen, that it shows what the replay harness shows for the same clicks and keys.
//
//   node browser-test.mjs
//
// The page must be served already (scripts/web-test does all of it). Settings, from
// the environment:
//   BURGERSTAND_WEB_URL     the page (default http://localhost:8080/)
//   BURGERSTAND_REPLAY      the replay harness (default build/default/burgerstand-replay)
//   BURGERSTAND_ASSETS      the artwork folder (default assets/)
//   CHROMIUM                the browser (default: chromium found on PATH)
//   BURGERSTAND_WEB_OUT     where screens of a failed step are written (default: a
//                           new folder under the system's temporary folder)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import {
  HEIGHT,
  WIDTH,
  decodePng,
  difference,
  launchWithProfile,
  orderedChecks,
  pageHelpers,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const pageUrl = process.env.BURGERSTAND_WEB_URL || 'http://localhost:8080/';
const replay = process.env.BURGERSTAND_REPLAY || path.join(root, 'build/default/burgerstand-replay');
const assets = process.env.BURGERSTAND_ASSETS || path.join(root, 'assets');

// The page is shown at three CSS pixels a screen pixel across, 3.6 down: 4:3.
const VIEWPORT = { width: 960, height: 720 };
const TITLE_SECONDS = 2;
const PURCHASE_MESSAGE_SECONDS = 4;
// QUIT's place on the main menu, clicked while the title card shows: not seen.
const QUIT = [240, 145];
const STEP_TIMEOUT_MS = 10000;
const START_TIMEOUT_MS = 30000;
const SETTLE_TURNS = 4;

// What the test does, in order. Each step is a list of actions, said once here and
// carried out both by the replay harness (which gives the expected screen) and by
// Playwright on the page; after each step the page must come to that screen.
// Clicks are on screen pixels. A pause click falls while the game pauses (the step
// before it shows the pause) and must not be seen.
const steps = [
  { name: 'main-menu', actions: [] },
  // On the border lines of ORDER FOOD, which belong to no button: a pointer mapped a
  // pixel off in any direction would open it.
  {
    name: 'border-clicks',
    actions: [{ click: [45, 65] }, { click: [115, 65] }, { click: [80, 50] }, { click: [80, 80] }],
  },
  { name: 'bank-account', actions: [{ click: [160, 145] }] },
  { name: 'main-menu-again', actions: [{ click: [280, 9] }] },
  { name: 'order-food', actions: [{ click: [80, 65] }] },
  { name: 'purchase-dialog', actions: [{ click: [40, 60] }] },
  // The Enter starts the four-second pause, whose turns are long: the step does not
  // wait for turns after it but for the message itself.
  { name: 'purchase-message', actions: [{ type: '1' }, { key: 'Enter', startsPause: true }] },
  { name: 'order-food-after-purchase', actions: [{ pauseClick: [40, 95] }] },
  { name: 'back-to-main-menu', actions: [{ click: [280, 9] }] },
  { name: 'menu-prices', actions: [{ click: [80, 145] }] },
  { name: 'change-prices', actions: [{ click: [115, 165] }] },
  {
    name: 'typed-prices',
    actions: [
      { type: '4.5x' },
      { key: 'Backspace' },
      { key: 'ArrowLeft' },
      { key: 'ArrowRight' },
      { key: 'Home' },
      { key: 'Enter' },
      { type: '7' },
    ],
  },
  { name: 'prices-entered', actions: Array.from({ length: 8 }, () => ({ key: 'Enter' })) },
];

const replayKeyNames = {
  Backspace: 'backspace',
  ArrowLeft: 'left',
  ArrowRight: 'right',
  Home: 'home',
  Enter: 'enter',
  Escape: 'esc',
};

// ---- The expected screens, from the replay harness ----

function replayScript(shotDir) {
  const lines = ['wait 0.5', `shot ${path.join(shotDir, 'title.png')}`, `click ${QUIT[0]} ${QUIT[1]}`];
  lines.push(`wait ${TITLE_SECONDS + 1}`);
  for (const step of steps) {
    for (const action of step.actions) {
      if (action.click) lines.push(`click ${action.click[0]} ${action.click[1]}`);
      if (action.pauseClick) {
        lines.push(`click ${action.pauseClick[0]} ${action.pauseClick[1]}`, `wait ${PURCHASE_MESSAGE_SECONDS}`);
      }
      if (action.type) lines.push(`type ${action.type}`);
      if (action.key) lines.push(`key ${replayKeyNames[action.key]}`);
    }
    lines.push('frames 3', `shot ${path.join(shotDir, `${step.name}.png`)}`);
  }
  lines.push(`state ${path.join(shotDir, 'state.json')}`);
  return lines.join('\n') + '\n';
}

function expectedScreens(workDir) {
  const shotDir = path.join(workDir, 'expected');
  fs.mkdirSync(shotDir);
  const script = path.join(workDir, 'steps.txt');
  fs.writeFileSync(script, replayScript(shotDir));
  const out = execFileSync(replay, ['--assets', assets, script], { encoding: 'utf8' });
  assert.match(out, /end: script\s*$/, 'the replay ran to the end of its script');
  const screens = {};
  for (const name of ['title', ...steps.map((step) => step.name)]) {
    const shot = decodePng(fs.readFileSync(path.join(shotDir, `${name}.png`)));
    assert.deepEqual([shot.width, shot.height], [WIDTH, HEIGHT], `${name}.png size`);
    screens[name] = shot.rgb;
  }
  const state = JSON.parse(fs.readFileSync(path.join(shotDir, 'state.json'), 'utf8'));
  return { screens, tones: state.tones };
}

// ---- The test ----

describe('the browser page', () => {
  let workDir;
  let outDir;
  let expected;
  let context;
  let page;
  let canvas;
  const pageErrors = [];
  const ordered = orderedChecks(it, pageErrors);
  const check = ordered.check;
  const timings = {};

  before(async () => {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-web-'));
    outDir = process.env.BURGERSTAND_WEB_OUT || path.join(workDir, 'failed');
    expected = expectedScreens(workDir);
    context = await launchWithProfile(
      chromium,
      path.join(workDir, 'profile'),
      {
        viewport: VIEWPORT,
        // The page's offline cache would answer the stop test's altered page.
        serviceWorkers: 'block',
      },
      ['--disable-quic'],
    );
    page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
    });
    const encoded = {};
    for (const [name, rgb] of Object.entries(expected.screens)) encoded[name] = rgb.toString('base64');
    await page.addInitScript(pageHelpers, encoded);
    canvas = page.locator('#screen');
  });

  after(async () => {
    if (context) await context.close();
    if (ordered.failed === null && workDir) fs.rmSync(workDir, { recursive: true, force: true });
    if (Object.keys(timings).length) {
      console.log(`web: title card after ${timings.title} ms, main menu after ${timings.menu} ms`);
    }
  });

  // Saves what the page shows and what it should show, and says where.
  async function keepScreens(name) {
    fs.mkdirSync(outDir, { recursive: true });
    const shown = path.join(outDir, `${name}-page.png`);
    await canvas.screenshot({ path: shown });
    const wantFile = path.join(workDir, 'expected', `${name}.png`);
    fs.copyFileSync(wantFile, path.join(outDir, `${name}-expected.png`));
    return `screens kept in ${outDir}`;
  }

  async function waitForScreen(name, timeout) {
    try {
      const handle = await page.waitForFunction((n) => window.burgerStandTest.matchedAt(n), name, {
        polling: 'raf',
        timeout,
      });
      return await handle.jsonValue();
    } catch (error) {
      const have = Buffer.from(await page.evaluate(() => window.burgerStandTest.canvasBase64()), 'base64');
      const where = await keepScreens(name);
      throw new Error(`the page never showed ${name}: ${difference(have, expected.screens[name])}; ${where}`);
    }
  }

  // The canvas is 4:3, and read back at the centre of each screen pixel of the part
  // the game draws into, it must be the screen. (The canvas has the display's own
  // pixels; a screenshot would add the browser's rounding of the canvas's place.)
  async function checkShown(name) {
    const box = await canvas.boundingBox();
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `the canvas is 4:3, not ${box.width} x ${box.height}`);
    const shown = Buffer.from(await page.evaluate(() => window.burgerStandTest.canvasBase64()), 'base64');
    const differs = difference(shown, expected.screens[name]);
    if (differs) throw new Error(`${name} as shown: ${differs}; ${await keepScreens(name)}`);
  }

  // Waits until the game has seen what was just done (burgerStandTest.settled).
  async function settle() {
    const turn = await page.evaluate(() => window.burgerStandTest.turns());
    await page.waitForFunction((t) => window.burgerStandTest.settled(t), turn + SETTLE_TURNS, {
      polling: 'raf',
      timeout: STEP_TIMEOUT_MS,
    });
  }

  async function showsNow(name) {
    return page.evaluate((n) => window.burgerStandTest.matchedAt(n) !== null, name);
  }

  // Clicks while the page shows `name`, and checks that it still did after the click.
  async function clickWhileShowing(where, name, what) {
    assert.ok(await showsNow(name), `before the click, the page shows ${what}`);
    await clickScreenPixel(where);
    assert.ok(await showsNow(name), `the click fell within ${what}`);
  }

  async function clickScreenPixel([x, y]) {
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT);
  }

  check('the page loads and shows the title card with the pointer hidden', async () => {
    await page.goto(pageUrl);
    const handle = await page.waitForFunction(() => window.burgerStandTest.firstDrawing(), null, {
      polling: 'raf',
      timeout: START_TIMEOUT_MS,
    });
    const first = await handle.jsonValue();
    timings.title = Math.round(first.at);
    assert.equal(first.cursor, 'none');
  });

  check("a click on QUIT's place during the title card is not seen", async () => {
    await waitForScreen('title', STEP_TIMEOUT_MS);
    await clickWhileShowing(QUIT, 'title', 'the title card');
  });

  for (const [index, step] of steps.entries()) {
    const what = step.actions.length ? `after ${step.actions.map(describeAction).join(', ')}` : 'at start-up';
    check(`${step.name}: the page shows the replay's screen ${what}`, async () => {
      for (const action of step.actions) {
        if (action.pauseClick) {
          await clickWhileShowing(action.pauseClick, steps[index - 1].name, 'the pause');
          continue;  // no settling: a pause's turns are long
        }
        if (action.click) await clickScreenPixel(action.click);
        if (action.type) await page.keyboard.type(action.type);
        if (action.key) await page.keyboard.press(action.key);
        if (!action.startsPause) await settle();
      }
      const at = await waitForScreen(step.name, step.actions.length ? STEP_TIMEOUT_MS : START_TIMEOUT_MS);
      if (step.name === 'main-menu') timings.menu = Math.round(at);
      await checkShown(step.name);
    });
    if (step.name === 'main-menu') {
      check('the game runs on at the main menu after the click during the title card', async () => {
        await settle();
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
        assert.equal(await page.evaluate(() => Module.burgerStand.ended), null);
      });
      check('the main menu shows the pointer as an arrow', async () => {
        await page.waitForFunction(() => document.getElementById('screen').style.cursor.startsWith('url('), null, {
          timeout: STEP_TIMEOUT_MS,
        });
      });
    }
  }

  check('every click sounded the click tone, as in the replay', async () => {
    const sound = await page.evaluate(() => {
      const s = Module.burgerStand;
      return { started: s.audio !== null, tones: s.tones };
    });
    assert.ok(expected.tones > 0, 'the replay sounded tones');
    assert.deepEqual(sound, { started: true, tones: expected.tones });
  });

  // As the window closes its sound device, the page lets its sound go 10 s after the
  // last tone, and the next tone starts it again at once.
  check('the sound rests 10 s after the last tone and the next tone wakes it', async () => {
    await page.waitForFunction(() => Module.burgerStand.audio.state === 'suspended', null, {
      timeout: 20000,
      polling: 500,
    });
    const woken = await page.evaluate(async () => {
      const s = Module.burgerStand;
      const tones = s.tones;
      BurgerStandMachine.tone(8000, 0.05);
      for (let i = 0; i < 100 && s.audio.state !== 'running'; ++i) {
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return { state: s.audio.state, tones: s.tones - tones };
    });
    assert.deepEqual(woken, { state: 'running', tones: 1 });
  });

  check('Esc at the screen loop ends the game and the page says so', async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: STEP_TIMEOUT_MS });
    assert.equal(await page.evaluate(() => Module.burgerStand.ended), 0);
    assert.match(await page.locator('#status').innerText(), /has closed/);
  });

  // The game's stops are exceptions that cross the waits handed to the browser: the
  // page must still catch them, show the message and wait for a key.
  it('a missing picture stops the game with its message, and a key then ends it', async () => {
    const stopPage = await context.newPage();
    const removeLogo =
      'var gameStart = Module.onRuntimeInitialized;' +
      'Module.onRuntimeInitialized = function () { FS.unlink("/kelologo.img"); gameStart(); };';
    await stopPage.route(pageUrl, async (route) => {
      const response = await route.fetch();
      const html = await response.text();
      // start.js sets up Module and loads the game once the page is read.
      const tag = '<script src="start.js"></script>';
      assert.ok(html.includes(tag), 'the page starts the game with start.js');
      await route.fulfill({ response, body: html.replace(tag, `${tag}<script>${removeLogo}</script>`) });
    });
    const stopped = stopPage.waitForEvent('console', {
      // The player reads "File not found"; standard error also names the file and its folder.
      predicate: (message) => /^burgerstand: File not found: kelologo\.img in \//.test(message.text()),
      timeout: START_TIMEOUT_MS,
    });
    await stopPage.goto(pageUrl);
    await stopped;
    const turn = await stopPage.evaluate(() => Module.burgerStand.turns);
    await stopPage.waitForFunction((t) => Module.burgerStand.turns >= t, turn + 2 * SETTLE_TURNS, {
      timeout: STEP_TIMEOUT_MS,
    });
    assert.equal(await stopPage.evaluate(() => document.body.dataset.state), 'running', 'it waits for a key');
    await stopPage.keyboard.press('x');
    await stopPage.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: STEP_TIMEOUT_MS });
    assert.equal(await stopPage.evaluate(() => Module.burgerStand.ended), 1);
    assert.match(await stopPage.locator('#status').innerText(), /stopped/);
    await stopPage.close();
  });
});

function describeAction(action) {
  if (action.click) return `a click at (${action.click.join(', ')})`;
  if (action.pauseClick) return `a click at (${action.pauseClick.join(', ')}) in the pause`;
  if (action.type) return `typing "${action.type}"`;
  return action.key;
}

// ---- A game recorded on the page ----

// The page records every game it plays; the link under the picture saves the
// recording, and the replay harness plays it to the same end, state and last screen.
describe('a game recorded on the page', () => {
  let workDir;
  let context;
  let page;

  before(async () => {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-web-recording-'));
    context = await launchWithProfile(chromium, path.join(workDir, 'profile'), {
      viewport: VIEWPORT,
      acceptDownloads: true,
    });
    page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(pageHelpers, {});
  });

  after(async () => {
    if (context) await context.close();
    if (workDir) fs.rmSync(workDir, { recursive: true, force: true });
  });

  async function clickAt([x, y], pause = 800) {
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT);
    await page.waitForTimeout(pause);
  }

  async function typeLine(text) {
    await page.keyboard.type(text, { delay: 60 });
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
  }

  it('plays, saves the recording from the link beside the picture, and it replays to the same end', async () => {
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.Module && Module.burgerStand && Module.burgerStand.turns > 0, null, {
      timeout: START_TIMEOUT_MS,
    });
    await page.waitForTimeout((TITLE_SECONDS + 1.5) * 1000);

    const link = page.locator('#save-recording');
    const linkBox = await link.boundingBox();
    const canvasBox = await page.locator('#screen').boundingBox();
    assert.ok(linkBox, 'the page shows the link');
    assert.ok(
      linkBox.y >= canvasBox.y + canvasBox.height || linkBox.x >= canvasBox.x + canvasBox.width,
      `the link lies outside the picture: link ${JSON.stringify(linkBox)}, picture ${JSON.stringify(canvasBox)}`,
    );

    await clickAt([80, 65]); // ORDER FOOD
    await clickAt([40, 60]); // burgers
    await typeLine('10');
    await page.waitForTimeout(5000); // the purchase's message, then the order food screen
    await clickAt([280, 9]); // MAIN MENU
    await clickAt([80, 145]); // MENU PRICES
    await clickAt([115, 165]); // CHANGE PRICES
    for (const price of ['4.25', '2.5', '1', '1.5', '2', '1.25', '.75', '1', '0.5']) await typeLine(price);
    await clickAt([195, 165]); // MAIN MENU
    // Saved in the middle of the game: everything read so far, the prices just typed
    // too (the game hands over what it has gathered); the click leaves no focus ring.
    const [midway] = await Promise.all([page.waitForEvent('download'), link.click()]);
    const midwayFile = path.join(workDir, 'midway.rec');
    await midway.saveAs(midwayFile);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'save-recording', 'no focus left on the link');
    const midwayScript = path.join(workDir, 'midway.txt');
    fs.writeFileSync(midwayScript, 'state -\n');
    const midwayOut = execFileSync(replay, ['--assets', assets, '--play', midwayFile, midwayScript], { encoding: 'utf8' });
    const midwayState = JSON.parse(midwayOut.split('\n')[0]);
    assert.deepEqual(midwayState.MenuItem.slice(1).map((m) => m.price), [4.25, 2.5, 1, 1.5, 2, 1.25, 0.75, 1, 0.5],
      'the recording saved midway holds every price typed');
    await clickAt([80, 105], 1500); // OPEN STORE
    await clickAt([24, 146], 1500); // the line's first two ingredients: right or wrong
    await clickAt([24, 181], 1500);
    await page.waitForTimeout(18000); // the item's time runs out: the sales report
    await clickAt([280, 9]); // MAIN MENU
    const last = Buffer.from(await page.evaluate(() => window.burgerStandTest.canvasBase64()), 'base64');
    await clickAt([235, 145], 0); // QUIT
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: STEP_TIMEOUT_MS });
    assert.equal(await page.evaluate(() => Module.burgerStand.ended), 0, 'QUIT ended the game');

    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    const file = path.join(workDir, download.suggestedFilename());
    await download.saveAs(file);
    const lines = fs.readFileSync(file, 'utf8').trimEnd().split('\n');
    assert.equal(lines[0], 'burgerstand-recording 2');
    assert.equal(lines.at(-1), 'end exit');
    assert.match(lines.at(-2), /^state \{/);

    const shot = path.join(workDir, 'end.png');
    const stateFile = path.join(workDir, 'end.json');
    const script = path.join(workDir, 'end.txt');
    fs.writeFileSync(script, `shot ${shot}\nstate ${stateFile}\n`);
    const out = execFileSync(replay, ['--assets', assets, '--play', file, script], { encoding: 'utf8' });
    assert.match(out, /end: exit\s*$/, 'the recording replays to the game\'s end in its state');
    const state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
    assert.deepEqual(state, JSON.parse(lines.at(-2).slice('state '.length)));
    // The game went where it was played: a purchase, new prices, a day to its end.
    assert.equal(state.Ingredient[1].name, 'burgers');
    assert.ok(state.Ingredient[1].stock >= 10, 'the 10 burgers were bought');
    assert.equal(state.MenuItem[1].price, 4.25);
    assert.equal(state.currentDay, 2, 'the store day ran out of time and closed');
    const replayed = decodePng(fs.readFileSync(shot));
    assert.equal(difference(last, replayed.rgb), '', 'the replayed last screen is the page\'s last picture');
  });
});

// ---- The page in a browser: its icon, its description, its own controls ----

// The PNG's width and height, from its header.
function pngSize(buffer) {
  assert.equal(buffer.subarray(1, 4).toString('latin1'), 'PNG', 'a PNG file');
  return { width: buffer.readUInt32BE(16), height: buffer.readUInt32BE(20) };
}

// The game takes Tab and every key it knows while it plays, so each of the page's own
// controls has a key of its own, shown beside it, that presses it: Alt+S saves the
// recording, Alt+G opens the players' guide. The page names itself to the browser: a
// favicon for the tab and a description.
describe('the page in a browser: its icon, its description and its own controls', () => {
  let workDir;
  let context;
  let page;

  before(async () => {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-web-keys-'));
    context = await launchWithProfile(chromium, path.join(workDir, 'profile'), {
      viewport: VIEWPORT,
      acceptDownloads: true,
      serviceWorkers: 'block',
    });
    page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(pageHelpers, {});
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.Module && Module.burgerStand && Module.burgerStand.turns > 0, null, {
      timeout: START_TIMEOUT_MS,
    });
    await page.waitForTimeout((TITLE_SECONDS + 1.5) * 1000);
  });

  after(async () => {
    if (context) await context.close();
    if (workDir) fs.rmSync(workDir, { recursive: true, force: true });
  });

  const screen = () => page.evaluate(() => window.burgerStandTest.canvasBase64());
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

  it('has a favicon of 32 x 32 pixels and a description', async () => {
    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name=description]')?.content,
      icon: document.querySelector('link[rel=icon][sizes="32x32"]')?.href,
    }));
    assert.ok(head.description && head.description.length >= 50 && head.description.length <= 300,
      `a description of a sentence or two: ${head.description}`);
    assert.ok(head.icon, 'a 32 x 32 icon is named');
    const response = await page.request.get(head.icon);
    assert.equal(response.status(), 200, `${head.icon} is served`);
    assert.equal(response.headers()['content-type'], 'image/png');
    assert.deepEqual(pngSize(await response.body()), { width: 32, height: 32 });
  });

  it('links the guide under the picture, shows the key beside each control, and Tab stays with the game', async () => {
    const guideBox = await page.locator('#guide').boundingBox();
    const canvasBox = await page.locator('#screen').boundingBox();
    assert.ok(guideBox && guideBox.y >= canvasBox.y + canvasBox.height - 0.5, 'the guide\'s link lies under the picture');
    const under = await page.locator('#under').innerText();
    assert.match(under, /Save recording\s+Alt\+S/, 'the key of "Save recording"');
    assert.match(under, /guide\s+Alt\+G/, 'the key of the guide');
    const before = await screen();
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'BODY', 'Tab moves no focus while the game plays');
    assert.equal(await screen(), before, 'the main menu as it was');
  });

  it('Alt+S saves the recording, and the game goes on without seeing the key', async () => {
    const before = await screen();
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Alt+KeyS')]);
    const file = path.join(workDir, 'keyed.rec');
    await download.saveAs(file);
    assert.equal(fs.readFileSync(file, 'utf8').split('\n')[0], 'burgerstand-recording 2');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.equal(await screen(), before, 'the main menu as it was');
  });

  it('Alt+G opens the players\' guide beside the game, which plays on', async () => {
    const [guide] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('Alt+KeyG')]);
    await guide.waitForLoadState();
    assert.match(new URL(guide.url()).pathname, /\/guide\.html$/);
    assert.match(await guide.title(), /rules that look like faults/);
    const text = await guide.locator('body').innerText();
    for (const symptom of ['I clicked the ingredient and nothing happened', 'My money ran out and nothing said so',
      'I typed 152, and it shows 15', 'Total Purchases and Total Foodcost always show 0']) {
      assert.ok(text.includes(symptom), `the guide has "${symptom}"`);
    }
    assert.equal(await guide.locator('a', { hasText: 'Back to the game' }).first().getAttribute('href'), './');
    await guide.close();
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  });

  it('once the game has ended, Tab reaches the links too', async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: STEP_TIMEOUT_MS });
    assert.ok(await page.locator('#save-recording').isVisible(), 'the ended game can still be saved');
    const reached = [];
    for (let i = 0; i < 2; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await focused());
    }
    assert.deepEqual(reached, ['save-recording', 'guide']);
  });
});
