// How long the page takes to bring back a kept game, and how much it keeps, measured
// in headless Chromium: the recording RECORDING (by default the thirty store days that
// `burgerstand_bench --benchmark_filter=ContinueThirtyStoreDays` writes to the system's
// temporary folder) is put into the page's store as the page keeps it (handings of
// 16 KiB, gathered into gzip-compressed pieces of 64 KiB or more, the last ones as they
// came, each keyed by the characters before it), the page is loaded again and
// "Continue" clicked; the time from the click to the game's first turn after the
// hand-over is taken, three times, and the median printed with the stored size.
//
// Usage: node bench/page-continue.mjs [RECORDING]
// Needs the page (scripts/web), chromium and playwright-core (scripts/web-test
// installs it in tests/web).

import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { servePage } = await import(path.join(root, 'tests/web/harness.mjs'));

const recordingFile = process.argv[2] || path.join(os.tmpdir(), 'burgerstand-bench-30-days.rec');
const pageDir = path.join(root, 'build/web/page');
const HANDING = 16 * 1024;
const COMPRESS_CHARS = 64 * 1024; // as web/keep.js
const RUNS = 3;

// The recording in handings of whole lines, as the game hands them to the page.
function handings(text) {
  const out = [];
  let start = 0;
  while (start < text.length) {
    let end = Math.min(text.length, start + HANDING);
    const lineEnd = text.indexOf('\n', end - 1);
    end = lineEnd < 0 ? text.length : lineEnd + 1;
    out.push(text.slice(start, end));
    start = end;
  }
  return out;
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'burgerstand.wasm'))) throw new Error('no page: run scripts/web');
  const recording = fs.readFileSync(recordingFile, 'utf8');
  if (/\nend /.test(recording)) throw new Error(`${recordingFile} holds a game that ended`);
  const server = await servePage(pageDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'burgerstand-page-continue-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    viewport: { width: 960, height: 720 },
    serviceWorkers: 'block',
  });
  try {
    let page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 30000 });
    const stored = await page.evaluate(async ([chunks, compressChars]) => {
      const db = await new Promise((resolve, reject) => {
        const r = indexedDB.open('burgerstand', 1);
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
      // [key, text] of each piece, then each full one compressed.
      const pieces = [];
      let at = 0;
      let loose = [];
      let looseChars = 0;
      for (const c of chunks) {
        loose.push(c);
        looseChars += c.length;
        if (looseChars >= compressChars) {
          pieces.push([at, loose.join(''), true]);
          at += looseChars;
          loose = [];
          looseChars = 0;
        }
      }
      for (const c of loose) {
        pieces.push([at, c, false]);
        at += c.length;
      }
      const values = await Promise.all(
        pieces.map(([, text, full]) =>
          full
            ? new Response(new Blob([text]).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer()
            : text
        )
      );
      await new Promise((resolve, reject) => {
        const t = db.transaction('kept-game', 'readwrite');
        const s = t.objectStore('kept-game');
        s.clear();
        values.forEach((value, i) => s.put(value, pieces[i][0]));
        t.oncomplete = resolve;
        t.onerror = () => reject(t.error);
      });
      // This page plays a game of its own: it must not keep it over the one put there.
      Module.burgerStandKeep = () => {};
      Module.burgerStandKeepAnew = () => {};
      const compressed = values.filter((v) => typeof v !== 'string');
      return {
        bytes: values.reduce((sum, v) => sum + (typeof v === 'string' ? v.length : v.byteLength), 0),
        compressed: compressed.reduce((sum, v) => sum + v.byteLength, 0),
        pieces: compressed.length,
        loose: values.length - compressed.length,
      };
    }, [handings(recording), COMPRESS_CHARS]);
    await page.close();

    const times = [];
    for (let run = 0; run < RUNS; ++run) {
      page = await context.newPage();
      await page.goto(server.url);
      await page.locator('#resume-continue').waitFor({ state: 'visible', timeout: 30000 });
      const took = await page.evaluate(
        () =>
          new Promise((resolve) => {
            const start = performance.now();
            document.getElementById('resume-continue').click();
            const look = () => {
              if (Module.burgerStand && Module.burgerStand.turns > 0) resolve(performance.now() - start);
              else setTimeout(look, 0);
            };
            look();
          })
      );
      times.push(took);
      await page.close({ runBeforeUnload: false });
    }
    times.sort((a, b) => a - b);
    const lines = recording.split('\n').length - 1;
    console.log(
      `page-continue: ${lines} lines (${recording.length} bytes) kept in ${stored.bytes} bytes ` +
        `(${stored.pieces} compressed pieces, ${stored.compressed} bytes; ${stored.loose} handings as they came); ` +
        `brought back in ${times.map((t) => t.toFixed(0)).join(', ')} ms (median ${times[1].toFixed(0)} ms)`
    );
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

await main();
