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
// With --compare-keeping it measures only the open store, RUNS times (5 unless told)
// each way, the page keeping its game (web/keep.js: the recording into IndexedDB
// every second) and the page keeping nothing, and prints each run and the medians.
// The page keeps nothing where the browser has no IndexedDB: the bench takes it away
// before the page's scripts run, as a browser that refuses storage would, so that the
// game, the page and the hand-over of the recording to the page stay as they are.
// Each page is loaded into a profile of its own on disk, as a player's browser keeps
// its storage; the two ways take turns, first one then the other, against drift on a
// shared machine.
//
// The two pages differ by less than the machine sways between runs; --handing-cost
// weighs keeping alone, RUNS times: the game left at the main menu, where it takes no
// turn, the page's keeping is handed HANDINGS_A_SECOND handings a second, each the
// size of a second of the open store (5.4 KB), cut from a recording of a store day on
// the page (tests/recordings/page-ingredient-runs-out.rec), and the main thread's busy
// time over S seconds, less that of S seconds before with no handing, is shared out
// among the handings: one a second costs that much of a core.
//
// Usage: node bench/page-cpu.mjs [--seconds S] [--compare-keeping | --handing-cost] [--runs RUNS]
// Needs chromium and playwright-core (scripts/web-test installs it in tests/web).

import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

function option(name) {
  const at = process.argv.indexOf(name);
  return at < 0 ? undefined : Number(process.argv[at + 1]);
}
const seconds = option('--seconds') || 10;
const compareKeeping = process.argv.includes('--compare-keeping');
const handingCost = process.argv.includes('--handing-cost');
const HANDINGS_A_SECOND = 20;
const HANDING_CHARS = 5400;
const runs = option('--runs') || 5;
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

const LAUNCH = {
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
};

// Loads the page and waits for the main menu; returns what measures it.
async function openPage(page, port, browserCdp) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => window.Module && Module.burgerStand, null, { timeout: 30000 });
  await sleep(4000); // the title card, then the main menu

  const canvas = page.locator('#screen');
  async function click([x, y]) {
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200);
  }
  // The figures of one phase `span` seconds long, in % of a core (turns a second).
  async function measure(span) {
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
    return {
      main: (100 * (b1 - b0)) / wall,
      renderer: (100 * (r1 - r0)) / wall,
      others: (100 * (o1 - o0)) / wall,
      turns: (n1 - n0) / wall,
      wall,
    };
  }
  return { click, measure };
}

function line(name, m) {
  return (
    `${`${name}:`.padEnd(21)} main thread ${m.main.toFixed(3)} % of a core   ` +
    `renderer ${m.renderer.toFixed(3)} %   ` +
    `other processes ${m.others.toFixed(3)} %   ` +
    `turns/s ${m.turns.toFixed(2)}   (${m.wall.toFixed(2)} s)`
  );
}

async function phases(port) {
  const browser = await chromium.launch(LAUNCH);
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 720 }, deviceScaleFactor: 1 });
    const browserCdp = await browser.newBrowserCDPSession();
    const { click, measure } = await openPage(page, port, browserCdp);
    const report = async (name, span) => console.log(line(name, await measure(span)));

    await report('main menu', seconds);
    await click(ORDER_FOOD);
    await sleep(1000);
    await click(FIRST_CELL);
    await sleep(1000);
    await report('line editor', seconds);
    await page.keyboard.press('Escape'); // buys nothing: a message, a 4 s pause, the order screen
    await sleep(5000);
    await click(MAIN_MENU);
    await sleep(1000);
    await click(OPEN_STORE);
    await sleep(800);
    // A day ends when its first item's 15 s run out.
    await report('open store', Math.min(seconds, 12));
    // The day ends at the sales report, which waits for a click; the last tone was the
    // click that opened the store.
    await sleep(Math.max(0, 60 - Math.min(seconds, 12) - 0.8) * 1000);
    const audio = await page.evaluate(() => Module.burgerStand.audio && Module.burgerStand.audio.state);
    await report(`a minute after a tone (sound ${audio})`, seconds);
  } finally {
    await browser.close();
  }
}

// A new page in a new profile, the page keeping or not (no IndexedDB).
async function newProfile(keeping) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-page-cpu-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...LAUNCH,
    headless: true,
    viewport: { width: 960, height: 720 },
    deviceScaleFactor: 1,
  });
  const page = context.pages()[0] || (await context.newPage());
  if (!keeping) {
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
  }
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { page, browserCdp: await context.browser().newBrowserCDPSession(), close };
}

// The handings of a store day's recording, cut after whole lines.
function storeHandings() {
  const text = fs.readFileSync(path.join(root, 'tests/recordings/page-ingredient-runs-out.rec'), 'utf8');
  const out = [];
  for (let start = 0; start < text.length; ) {
    const lineEnd = text.indexOf('\n', Math.min(text.length, start + HANDING_CHARS) - 1);
    const end = lineEnd < 0 ? text.length : lineEnd + 1;
    out.push(text.slice(start, end));
    start = end;
  }
  return out.slice(0, -1); // the last one may be short
}

async function costOfHandings(port) {
  const handings = storeHandings();
  const costs = [];
  for (let run = 0; run < runs; ++run) {
    const { page, browserCdp, close } = await newProfile(true);
    try {
      const { measure } = await openPage(page, port, browserCdp);
      const idle = await measure(seconds);
      await page.evaluate(
        ([texts, rate]) => {
          let n = 0;
          window.benchHandings = setInterval(() => Module.burgerStandKeep(texts[n++ % texts.length]), 1000 / rate);
        },
        [handings, HANDINGS_A_SECOND],
      );
      const handed = await measure(seconds);
      await page.evaluate(() => clearInterval(window.benchHandings));
      const note = await page.locator('#kept').textContent();
      if (note || idle.turns > 0) throw new Error(`the page did not keep, or the game took turns ("${note}")`);
      const cost = (handed.main - idle.main) / HANDINGS_A_SECOND; // % of a core for one a second
      costs.push(cost);
      console.log(
        `${run + 1}/${runs} main menu ${idle.main.toFixed(3)} %, with ${HANDINGS_A_SECOND} handings a second ` +
          `${handed.main.toFixed(3)} %: one handing a second costs ${cost.toFixed(4)} % of a core ` +
          `(${(cost * 10).toFixed(3)} ms each)`,
      );
    } finally {
      await close();
    }
  }
  const m = median(costs);
  console.log(`median: one handing a second costs the main thread ${m.toFixed(4)} % of a core (${(m * 10).toFixed(3)} ms each)`);
}

// One open store, in a new profile, the page keeping its game or not; checks that it
// did what it was meant to: the recording in the store, all that the game handed over
// a second before, or nothing and the page saying so.
async function openStore(port, keeping) {
  const { page, browserCdp, close } = await newProfile(keeping);
  try {
    const { click, measure } = await openPage(page, port, browserCdp);
    await click(OPEN_STORE);
    await sleep(800);
    const figures = await measure(Math.min(seconds, 12));
    const note = await page.locator('#kept').textContent();
    // What the store holds, read back as the page reads it, against what was handed.
    const kept = keeping
      ? await page.evaluate(async () => {
          Module._burgerstand_hand_over_recording();
          const handed = Module.burgerStandRecording.chunks.join('');
          await new Promise((resolve) => setTimeout(resolve, 1000));
          const db = await new Promise((resolve, reject) => {
            const r = indexedDB.open('burgerstand', 1);
            r.onsuccess = () => resolve(r.result);
            r.onerror = () => reject(r.error);
          });
          const values = await new Promise((resolve, reject) => {
            const r = db.transaction('kept-game').objectStore('kept-game').getAll();
            r.onsuccess = () => resolve(r.result);
            r.onerror = () => reject(r.error);
          });
          db.close();
          const texts = await Promise.all(
            values.map((v) =>
              typeof v === 'string'
                ? v
                : new Response(new Blob([v]).stream().pipeThrough(new DecompressionStream('gzip'))).text(),
            ),
          );
          // The game went on meanwhile: its last handing may be on its way.
          const text = texts.join('');
          const recording = Module.burgerStandRecording.chunks.join('');
          return text.startsWith(handed) && recording.startsWith(text) ? text.length : -1;
        })
      : 0;
    if (keeping ? kept <= 0 || note : !note) {
      throw new Error(`the page ${keeping ? 'did not keep its game' : 'kept its game'} ("${note}")`);
    }
    return { ...figures, kept };
  } finally {
    await close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function compare(port) {
  const ways = { off: [], on: [] };
  for (let run = 0; run < runs; ++run) {
    const order = run % 2 ? ['on', 'off'] : ['off', 'on'];
    for (const way of order) {
      const m = await openStore(port, way === 'on');
      ways[way].push(m);
      const name = `open store, ${way === 'on' ? `keeping (${m.kept} characters)` : 'keeping nothing'}`;
      console.log(`${run + 1}/${runs} ${line(name, m)}`);
    }
  }
  const of = (way, key) => median(ways[way].map((m) => m[key]));
  for (const way of ['off', 'on']) {
    const m = Object.fromEntries(['main', 'renderer', 'others', 'turns'].map((key) => [key, of(way, key)]));
    m.wall = of(way, 'wall');
    console.log(`median ${line(way === 'on' ? 'keeping' : 'keeping nothing', m)}`);
  }
  // Each run's two pages ran one after the other: their difference is less swayed by
  // what else the machine did in that minute.
  const paired = (key) => median(ways.on.map((m, run) => m[key] - ways.off[run][key]));
  console.log(
    `keeping costs the main thread ${(of('on', 'main') - of('off', 'main')).toFixed(3)} % of a core ` +
      `(medians of ${runs} runs), the renderer ${(of('on', 'renderer') - of('off', 'renderer')).toFixed(3)} %; ` +
      `the median of the runs' differences: main thread ${paired('main').toFixed(3)} %, ` +
      `renderer ${paired('renderer').toFixed(3)} %`,
  );
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'burgerstand.wasm'))) throw new Error('no page: run scripts/web');
  const server = await serve();
  try {
    if (compareKeeping) await compare(server.address().port);
    else if (handingCost) await costOfHandings(server.address().port);
    else await phases(server.address().port);
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(`page-cpu: ${error.message}`);
  process.exit(1);
});
