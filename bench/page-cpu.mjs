// How busy the page keeps the browser's main thread while the game waits, measured
// in headless Chromium: the page (build/web/page, built by scripts/web) is served on
// a free local port, left at the main menu, then in the purchase dialog's line
// editor, then in an open store with the timer bar growing, and last at the sales
// report a minute after the last click's tone. For each phase: the main thread's busy
// time (Chromium's TaskDuration metric) over the wall time, in % of a core; the page's
// renderer process's processor time (all its threads: the main thread, the
// compositor, raster, the audio rendering), in % of a core; the browser's other
// processes but its own (the audio service among them); and how often the game
// handed the browser its turn, a second. The main menu, measured before any click and
// so before any tone, is the floor; a minute after a tone the page's sound has gone
// quiet (it rests 10 s after the last tone) and must cost what it cost then.
//
// Usage: node bench/page-cpu.mjs [--seconds S]
// Needs chromium and playwright-core (scripts/web-test installs it in tests/web).

import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 10;
const pageDir = path.join(root, 'build/web/page');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Screen pixels the clicks aim at.
const ORDER_FOOD = [80, 65];
const FIRST_CELL = [39, 56];
const MAIN_MENU = [280, 9];
const OPEN_STORE = [80, 105];

function serve() {
  const server = http.createServer((request, response) => {
    const name = path.join(pageDir, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = name.endsWith('/') ? path.join(name, 'index.html') : name;
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'burgerstand.wasm'))) throw new Error('no page: run scripts/web');
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 720 }, deviceScaleFactor: 1 });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const browserCdp = await browser.newBrowserCDPSession();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => window.Module && Module.burgerStand, null, { timeout: 30000 });
    await sleep(4000); // the title card, then the main menu

    const canvas = page.locator('#screen');
    async function click([x, y]) {
      const box = await canvas.boundingBox();
      await page.mouse.click(box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200);
    }
    async function measure(name, span) {
      const busy = async () =>
        (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      const turns = () => page.evaluate(() => Module.burgerStand.turns);
      // Headless Chromium has one renderer process, the page's.
      const processes = async (wanted) => {
        const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
        return processInfo.filter((p) => wanted(p.type)).reduce((sum, p) => sum + p.cpuTime, 0);
      };
      const renderer = () => processes((type) => type === 'renderer');
      const others = () => processes((type) => type !== 'renderer' && type !== 'browser');
      const t0 = Date.now();
      const [b0, n0, r0, o0] = [await busy(), await turns(), await renderer(), await others()];
      await sleep(span * 1000);
      const [b1, n1, r1, o1] = [await busy(), await turns(), await renderer(), await others()];
      const wall = (Date.now() - t0) / 1000;
      console.log(
        `${`${name}:`.padEnd(21)} main thread ${((100 * (b1 - b0)) / wall).toFixed(3)} % of a core   ` +
          `renderer ${((100 * (r1 - r0)) / wall).toFixed(3)} %   ` +
          `other processes ${((100 * (o1 - o0)) / wall).toFixed(3)} %   ` +
          `turns/s ${((n1 - n0) / wall).toFixed(2)}   (${wall.toFixed(2)} s)`,
      );
    }

    await measure('main menu', seconds);
    await click(ORDER_FOOD);
    await sleep(1000);
    await click(FIRST_CELL);
    await sleep(1000);
    await measure('line editor', seconds);
    await page.keyboard.press('Escape'); // buys nothing: a message, a 4 s pause, the order screen
    await sleep(5000);
    await click(MAIN_MENU);
    await sleep(1000);
    await click(OPEN_STORE);
    await sleep(800);
    // A day ends when its first item's 15 s run out.
    await measure('open store', Math.min(seconds, 12));
    // The day ends at the sales report, which waits for a click; the last tone was the
    // click that opened the store.
    await sleep(Math.max(0, 60 - Math.min(seconds, 12) - 0.8) * 1000);
    const audio = await page.evaluate(() => Module.burgerStand.audio && Module.burgerStand.audio.state);
    await measure(`a minute after a tone (sound ${audio})`, seconds);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`page-cpu: ${error.message}`);
  process.exit(1);
});
