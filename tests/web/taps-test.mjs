// Taps that land, on the browser page of Burger Stand in Chromium's phone emulation:
// a finger's tap beside a button presses it, the mouse's click at the same place does
// not, and the page's recording of the game replays in the harness to the same end.
// On each phone held each way:
//   - a mouse click 12 CSS pixels below the order food screen's MAIN MENU button
//     leaves the order food screen as it is;
//   - a tap at the same place goes back to the main menu;
//   - in the open store, a tap between the first ingredient and the one under it,
//     nearer to the first, presses the first;
//   - Esc ends the game; its recording tells each tap's reach, which is 16 CSS pixels
//     in screen columns, and plays back in the harness to the recorded state.
//
//   node taps-test.mjs
//
// The page must be served already (scripts/web-test does all of it). Settings, from
// the environment:
//   BURGERSTAND_WEB_URL     the page (default http://localhost:8080/)
//   BURGERSTAND_REPLAY      the replay harness (default build/default/burgerstand-replay)
//   BURGERSTAND_ASSETS      the artwork folder (default assets/)
//   CHROMIUM                the browser (default: chromium found on PATH)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { DrivenReplay, HEIGHT, WIDTH, difference, launchWithProfile, pageHelpers } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const pageUrl = process.env.BURGERSTAND_WEB_URL || 'http://localhost:8080/';
const replayPath = process.env.BURGERSTAND_REPLAY || path.join(root, 'build/default/burgerstand-replay');
const assets = process.env.BURGERSTAND_ASSETS || path.join(root, 'assets');

const PHONES = [
  { width: 360, height: 640 },
  { width: 390, height: 844 },
  { width: 844, height: 390 },
];
const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const TITLE_SECONDS = 2;
const STEP_TIMEOUT_MS = 10000;
const START_TIMEOUT_MS = 30000;
// How far a finger reaches on the page, in CSS pixels.
const FINGER_CSS_PIXELS = 16;
// The buttons, as the harness's state lists them on their screens.
const ORDER_FOOD = [80, 65];
const OPEN_STORE = [80, 105];
const MAIN_MENU_BUTTON = { x: 250, y: 5, w: 60, h: 8 };
const FIRST_INGREDIENT = { x: 10, y: 130, w: 28, h: 32 };
const BELOW_IT = { x: 10, y: 165, w: 28, h: 32 };

describe('taps that land', () => {
  let workDir;
  let replay;
  const screens = {};

  before(async () => {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-taps-'));
    // The two screens the taps go between, from the harness.
    replay = new DrivenReplay(replayPath, assets, workDir);
    replay.send(`wait ${TITLE_SECONDS + 1}`);
    screens.mainMenu = await replay.shot('main-menu');
    replay.send(`click ${ORDER_FOOD.join(' ')}`, 'frames 3');
    screens.orderFood = await replay.shot('order-food');
    const menuButton = screens.orderFood.state.hotspots.find((h) => h.label === 'MAIN MENU');
    assert.deepEqual(menuButton, { ...MAIN_MENU_BUTTON, label: 'MAIN MENU' }, 'MAIN MENU where the test taps beside it');
  });

  after(async () => {
    if (replay) await replay.quit();
    if (workDir) fs.rmSync(workDir, { recursive: true, force: true });
  });

  for (const viewport of PHONES) {
    it(`lands beside the buttons on a ${viewport.width} x ${viewport.height} phone, the mouse exact`, async () => {
      const userDataDir = fs.mkdtempSync(path.join(workDir, 'profile-'));
      const context = await launchWithProfile(chromium, userDataDir, {
        viewport,
        ...PHONE,
        acceptDownloads: true,
      });
      try {
        await playOnPhone(context, viewport);
      } finally {
        await context.close();
      }
    });
  }

  async function playOnPhone(context, viewport) {
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    await page.addInitScript(pageHelpers, {
      mainMenu: screens.mainMenu.rgb.toString('base64'),
      orderFood: screens.orderFood.rgb.toString('base64'),
    });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.Module && Module.burgerStand && Module.burgerStand.turns > 0, null, {
      timeout: START_TIMEOUT_MS,
    });
    const canvas = page.locator('#screen');
    const shows = async (name, what) => {
      try {
        await page.waitForFunction((n) => window.burgerStandTest.matchedAt(n), name, {
          polling: 'raf',
          timeout: STEP_TIMEOUT_MS,
        });
      } catch {
        const have = Buffer.from(await page.evaluate(() => window.burgerStandTest.canvasBase64()), 'base64');
        throw new Error(`${what}: the page never showed ${name}: ${difference(have, screens[name].rgb)}`);
      }
    };
    // The page takes a few turns to answer; a screen that should not change is looked
    // at after them.
    const settle = () => page.waitForTimeout(600);
    await shows('mainMenu', 'after the title card');

    const box = await canvas.boundingBox();
    // The CSS point at the centre of screen pixel (x, y), and the CSS line at the
    // bottom edge of row y.
    const centre = ([x, y]) => [box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT];
    const bottomOf = (row) => box.y + ((row + 1) * box.height) / HEIGHT;
    const reach = Math.round((FINGER_CSS_PIXELS * WIDTH) / box.width);

    await page.touchscreen.tap(...centre(ORDER_FOOD));
    await shows('orderFood', 'a tap on ORDER FOOD');

    // 12 CSS pixels below the bottom edge of MAIN MENU's frame, under its middle.
    const belowMenu = [
      centre([MAIN_MENU_BUTTON.x + MAIN_MENU_BUTTON.w / 2, 0])[0],
      bottomOf(MAIN_MENU_BUTTON.y + MAIN_MENU_BUTTON.h) + 12,
    ];
    await page.mouse.click(...belowMenu);
    await settle();
    await shows('orderFood', 'a mouse click below MAIN MENU presses nothing');
    await page.touchscreen.tap(...belowMenu);
    await shows('mainMenu', 'a tap 12 CSS pixels below MAIN MENU presses it');

    await page.touchscreen.tap(...centre(OPEN_STORE));
    await page.waitForTimeout(1000);
    // Between the first ingredient and the one under it: 1 CSS pixel under the first's
    // bottom border line, on the row nearer to it.
    const firstBottom = FIRST_INGREDIENT.y + FIRST_INGREDIENT.h;
    assert.ok(BELOW_IT.y - firstBottom >= 3, 'a gap of two rows between the two');
    const between = [centre([FIRST_INGREDIENT.x + FIRST_INGREDIENT.w / 2, 0])[0], bottomOf(firstBottom) + 1];
    const betweenRow = Math.floor(((between[1] - box.y) * HEIGHT) / box.height);
    assert.ok(betweenRow - (firstBottom - 1) < BELOW_IT.y + 1 - betweenRow, `row ${betweenRow} is nearer the first`);
    await page.touchscreen.tap(...between);
    // A wrong ingredient's second of "Incorrect...", then Esc ends the game.
    await page.waitForTimeout(2500);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: STEP_TIMEOUT_MS });

    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#save-recording').click()]);
    const name = `${viewport.width}x${viewport.height}`;
    const file = path.join(workDir, `${name}.rec`);
    await download.saveAs(file);
    const lines = fs.readFileSync(file, 'utf8').trimEnd().split('\n');
    const presses = lines.filter((l) => l.startsWith('input down '));
    // ORDER FOOD, MAIN MENU, OPEN STORE and the ingredient by a finger; the click by
    // the mouse.
    const finger = `input down 1 ${reach}`;
    assert.deepEqual(presses, [finger, 'input down 1', finger, finger, finger],
      `the presses, each finger's reaching ${reach} columns`);
    assert.equal(lines.at(-1), 'end exit');
    const recorded = JSON.parse(lines.at(-2).slice('state '.length));
    assert.equal(recorded.clickedLabel, 'LINE1', 'the tap between the two ingredients pressed the nearer');
    assert.equal(recorded.storeOpen, 1, 'the store was open when Esc ended the game');

    const stateFile = path.join(workDir, `${name}.json`);
    const script = path.join(workDir, `${name}.txt`);
    fs.writeFileSync(script, `state ${stateFile}\n`);
    const out = execFileSync(replayPath, ['--assets', assets, '--play', file, script], { encoding: 'utf8' });
    assert.match(out, /end: exit\s*$/, 'the recording replays to the game\'s end in its state');
    assert.deepEqual(JSON.parse(fs.readFileSync(stateFile, 'utf8')), recorded);
    assert.deepEqual(errors, []);
  }
});
