// The page keeps its game: played into an open store and closed without QUIT, the
// page opened again in the same browser profile asks "Continue" or "New game", and
// Continue brings the game back at the same day, order, balance, stock and ticket,
// with the ticket's time where it was; "Save recording" then holds the whole game,
// which the replay harness plays to the same state; so does a game kept long enough
// that the page compressed what it kept. After Esc ends a game, a new
// page starts a new game and asks nothing. A second tab beside the first keeps
// nothing and says so; without storage, or with the storage cleared while playing,
// the game plays on; a kept game that is damaged is not brought back.
//
//   node keep-test.mjs
//
// Settings, from the environment: BURGERSTAND_WEB_PAGE (the built page's folder,
// default build/web/page), BURGERSTAND_REPLAY, BURGERSTAND_ASSETS, CHROMIUM.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { HEIGHT, WIDTH, launchWithProfile, servePage } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const pageDir = process.env.BURGERSTAND_WEB_PAGE || path.join(root, 'build/web/page');
const replay = process.env.BURGERSTAND_REPLAY || path.join(root, 'build/default/burgerstand-replay');
const assets = process.env.BURGERSTAND_ASSETS || path.join(root, 'assets');
const TIMEOUT_MS = 30000;

// Installed into every page of the test: the kept game's store as the browser holds
// it, read and written here without the page's own code.
function keptStoreHelpers() {
  const answer = (r) =>
    new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  window.keptStoreAnswer = answer;
  window.openKeptStore = () => answer(indexedDB.open('burgerstand', 1));
}

describe('the page keeps its game', () => {
  let server;
  let context;
  let workDir;

  before(async () => {
    server = await servePage(pageDir);
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-keep-'));
    context = await launchWithProfile(chromium, path.join(workDir, 'profile'), {
      viewport: { width: 960, height: 720 },
      serviceWorkers: 'block',
    });
    await context.addInitScript(keptStoreHelpers);
  });

  after(async () => {
    if (context) await context.close();
    if (server) await server.stop();
    if (workDir) fs.rmSync(workDir, { recursive: true, force: true });
  });

  async function clickScreenPixel(page, [x, y]) {
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT);
  }

  // The game's recording as the page holds it now, the lines the game handed over.
  async function recordingNow(page) {
    return page.evaluate(() => {
      Module._burgerstand_hand_over_recording();
      return Module.burgerStandRecording.chunks.join('');
    });
  }

  // The state of the game in `recording`, played by the replay harness to its cut.
  function stateOf(recording, name) {
    const file = path.join(workDir, `${name}.rec`);
    const script = path.join(workDir, 'state.txt');
    fs.writeFileSync(file, recording);
    fs.writeFileSync(script, 'state -\n');
    const out = execFileSync(replay, ['--assets', assets, '--play', file, script]).toString().trim().split('\n');
    assert.equal(out.at(-1), 'end: script', `${name} plays to its cut`);
    return JSON.parse(out.at(-2));
  }

  async function openPage() {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => ['running', 'asking'].includes(document.body.dataset.state), null, {
      timeout: TIMEOUT_MS,
    });
    return page;
  }

  // A page with a new game: one kept from before is not brought back.
  async function openNewGame() {
    const page = await openPage();
    if (await page.evaluate(() => document.body.dataset.state === 'asking')) {
      await page.locator('#resume-new').click();
      await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: TIMEOUT_MS });
    }
    return page;
  }

  // Waits until the page keeps everything the game handed over (the store writes run
  // in order; one after the last is done when they are).
  async function kept(page) {
    await page.waitForTimeout(1500);
  }

  const sameGame = ['currentDay', 'orderNumber', 'bankBalance', 'Ingredient', 'MenuItem', 'ticketItems',
    'ticketValue', 'ticketTimeLimit', 'neededIngredient', 'storeOpen', 'recipeStep'];

  it('a page closed in the open store comes back to the same day, ticket and time left', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running', 'a first visit asks nothing');
    await page.waitForTimeout(3000); // the title card, then the main menu
    await clickScreenPixel(page, [80, 105]); // OPEN STORE
    await page.waitForTimeout(1500);
    let state = stateOf(await recordingNow(page), 'opened');
    assert.equal(state.storeOpen, 1, 'the store opened');
    const needed = state.neededIngredient;
    const line = state.hotspots.find((h) => h.label === `LINE${needed}`);
    await clickScreenPixel(page, [line.x + line.w / 2, line.y + line.h / 2]);
    await kept(page);
    const left = stateOf(await recordingNow(page), 'left');
    assert.equal(left.storeOpen, 1);
    await page.close({ runBeforeUnload: false });

    const again = await openPage();
    await again.locator('#resume').waitFor({ state: 'visible', timeout: TIMEOUT_MS });
    assert.equal(await again.locator('#resume-continue').innerText(), 'Continue');
    assert.equal(await again.locator('#resume-new').innerText(), 'New game');
    await again.locator('#resume-continue').click();
    await again.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: TIMEOUT_MS });
    const back = stateOf(await recordingNow(again), 'back');
    for (const field of sameGame) assert.deepEqual(back[field], left[field], `${field} is as it was`);
    // The ticket's time went on only while the game ran: a second and a half before
    // the page closed at most, and what the game ran since it came back.
    const gone = back.itemElapsed - left.itemElapsed;
    assert.ok(gone >= 0 && gone < 2.5, `the ticket's time went on ${gone} s over the close`);

    // The whole game, from its first line, plays in the harness to the same state.
    const saved = await again.evaluate(() => {
      document.getElementById('save-recording').click();
      return Module.burgerStandRecording.chunks.join('');
    });
    assert.ok(saved.startsWith('burgerstand-recording 2\nstart '), 'the saved recording starts with the game');
    assert.equal(saved.split('burgerstand-recording').length, 2, 'one recording');
    const whole = stateOf(saved, 'whole');
    for (const field of sameGame) assert.deepEqual(whole[field], back[field], `${field} of the whole game`);

    // Esc ends the game: it stays ended.
    await again.keyboard.press('Escape');
    await again.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: TIMEOUT_MS });
    await kept(again);
    await again.close();
    const fresh = await openPage();
    assert.equal(await fresh.evaluate(() => document.body.dataset.state), 'running', 'nothing to ask after Esc');
    assert.ok(await fresh.locator('#resume').isHidden());
    const first = await recordingNow(fresh);
    assert.ok(!first.includes('\npointer '), 'a new game at its title card');
    await fresh.close();
  });

  it('a game kept long enough to be compressed comes back whole', async () => {
    const page = await openNewGame();
    await page.waitForTimeout(3000);
    await clickScreenPixel(page, [80, 105]); // OPEN STORE
    // The open store records some 5 KB a second: 64 KiB are compressed after 13 s.
    await page.waitForTimeout(16000);
    await kept(page);
    const left = stateOf(await recordingNow(page), 'long');
    const pieces = await page.evaluate(async () => {
      const db = await openKeptStore();
      const values = await keptStoreAnswer(db.transaction('kept-game').objectStore('kept-game').getAll());
      db.close();
      return values.map((v) => (typeof v === 'string' ? 'text' : 'compressed'));
    });
    assert.equal(pieces[0], 'compressed', `the first piece is compressed: ${pieces}`);
    assert.ok(pieces.includes('text'), `what came after it is kept as it came: ${pieces}`);
    await page.close({ runBeforeUnload: false });

    const again = await openPage();
    await again.locator('#resume-continue').click();
    await again.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: TIMEOUT_MS });
    const back = stateOf(await recordingNow(again), 'long-back');
    for (const field of sameGame) assert.deepEqual(back[field], left[field], `${field} is as it was`);
    await again.keyboard.press('Escape');
    await again.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: TIMEOUT_MS });
    await kept(again);
    await again.close();
  });

  it('a second tab keeps nothing and says so', async () => {
    const first = await openNewGame();
    await first.waitForTimeout(3000); // to the main menu, where Esc ends the game
    const second = await openPage();
    await second.locator('#kept').waitFor({ state: 'visible', timeout: TIMEOUT_MS });
    assert.match(await second.locator('#kept').innerText(), /another tab/);
    assert.ok(await first.locator('#kept').isHidden(), 'the first tab keeps its game');
    await second.close();
    await first.bringToFront();
    await first.keyboard.press('Escape');
    await first.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: TIMEOUT_MS });
    await kept(first);
    await first.close();
  });

  it('without storage the game plays on, and the page says once that it keeps nothing', async () => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: TIMEOUT_MS });
    await page.locator('#kept').waitFor({ state: 'visible', timeout: TIMEOUT_MS });
    assert.match(await page.locator('#kept').innerText(), /cannot keep the game/);
    await page.waitForTimeout(3000);
    await clickScreenPixel(page, [80, 65]); // ORDER FOOD
    await page.waitForTimeout(1000);
    const state = stateOf(await recordingNow(page), 'no-storage');
    assert.equal(state.hotspots[0].label, 'MAIN MENU', 'the game plays on: the order screen');
    await page.close();
  });

  it('storage cleared while playing: the game goes on', async () => {
    const page = await openNewGame();
    await page.waitForTimeout(3000);
    await kept(page);
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const r = indexedDB.deleteDatabase('burgerstand');
          r.onsuccess = r.onerror = r.onblocked = resolve;
        })
    );
    await clickScreenPixel(page, [80, 65]); // ORDER FOOD
    await page.waitForTimeout(1500);
    const state = stateOf(await recordingNow(page), 'cleared');
    assert.equal(state.hotspots[0].label, 'MAIN MENU', 'the game went on to the order screen');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    await page.close();
  });

  it('a damaged kept game is not brought back: a message, then a new game', async () => {
    const page = await openNewGame();
    await page.waitForTimeout(3000);
    await kept(page);
    // Another handing that is not a recording's next lines, kept after the first.
    await page.evaluate(async () => {
      const db = await openKeptStore();
      const keys = await keptStoreAnswer(db.transaction('kept-game').objectStore('kept-game').getAllKeys());
      const bytes = await new Response(
        new Blob(['pointer 1 1\npointer 2 2\nnow 5\n']).stream().pipeThrough(new CompressionStream('gzip'))
      ).arrayBuffer();
      await new Promise((resolve) => {
        const t = db.transaction('kept-game', 'readwrite');
        t.objectStore('kept-game').put(bytes, keys.length + 1000);
        t.oncomplete = resolve;
      });
    });
    await page.close();
    const again = await openPage();
    await again.locator('#kept').waitFor({ state: 'visible', timeout: TIMEOUT_MS });
    assert.match(await again.locator('#kept').innerText(), /could not be/);
    assert.equal(await again.evaluate(() => document.body.dataset.state), 'running');
    await again.keyboard.press('Escape');
    await again.close();
  });
});
