// The page in headless Chromium, played by commands on standard input, for
// tests/recordings/make/page-games:
//
//   node page-bridge.mjs URL
//
// Opens URL, waits for the game's main menu, prints "ready", then reads one command a
// line and prints "ok" (or "error MESSAGE") when it is done:
//   click X Y     a mouse click on screen pixel (X, Y) of the game's picture
//   type TEXT     the keys of TEXT, then Enter
//   save FILE     the "Save recording" link: the recording as far as the game has come
//   ended         waits until the game has ended
// playwright-core comes from tests/web (scripts/web-test installs it there).

import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, '..', '..', 'web');
const { chromium } = await import(path.join(web, 'node_modules', 'playwright-core', 'index.mjs'));
const { HEIGHT, WIDTH, findChromium } = await import(path.join(web, 'harness.mjs'));

const url = process.argv[2];
const os = await import('node:os');
const fs = await import('node:fs');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-page-games-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  viewport: { width: 960, height: 720 },
  deviceScaleFactor: 1,
  acceptDownloads: true,
});
const page = context.pages()[0] || (await context.newPage());
await page.goto(url);
await page.waitForFunction(() => window.Module && Module.burgerStand && Module.burgerStand.turns > 0, null, {
  timeout: 30000,
});
await page.waitForTimeout(3500); // the title card, then the main menu

const commands = {
  async click(rest) {
    const [x, y] = rest.split(' ').map(Number);
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT);
    await page.waitForTimeout(150);
    await page.mouse.down();
    await page.waitForTimeout(80);
    await page.mouse.up();
  },
  async type(rest) {
    await page.keyboard.type(rest, { delay: 90 });
    await page.waitForTimeout(150);
    await page.keyboard.press('Enter');
  },
  async save(rest) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#save-recording').click()]);
    await download.saveAs(rest);
  },
  async ended() {
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 10000 });
  },
};

console.log('ready');
const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const space = line.indexOf(' ');
  const name = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? '' : line.slice(space + 1);
  try {
    if (!commands[name]) throw new Error(`unknown command ${name}`);
    await commands[name](rest);
    console.log('ok');
  } catch (e) {
    console.log(`error ${String(e.message).split('\n')[0]}`);
  }
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
