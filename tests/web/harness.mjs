// What the page's browser tests share: the PNG reader, the comparison of a screen
// shown on the page with the replay harness's, finding Chromium, checks that run in
// order, the helpers put into the page, the replay harness driven line by line, and a
// server for the page.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';

export const WIDTH = 320;
export const HEIGHT = 200;

// ---- PNG files: the replay's palette shots and Chromium's screenshots ----

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Decodes an 8-bit, non-interlaced PNG (palette, RGB or RGBA) to RGB bytes.
export function decodePng(buffer) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.ok(buffer.subarray(0, 8).equals(signature), 'not a PNG file');
  let width = 0;
  let height = 0;
  let colourType = -1;
  let palette = null;
  const data = [];
  for (let at = 8; at < buffer.length; ) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'PNG bit depth');
      colourType = body[9];
      assert.equal(body[12], 0, 'PNG interlacing');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = { 2: 3, 3: 1, 6: 4 }[colourType];
  assert.ok(channels, `PNG colour type ${colourType}`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[out + i - channels] : 0;
      const b = y > 0 ? pixels[out - stride + i] : 0;
      const c = y > 0 && i >= channels ? pixels[out - stride + i - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      assert.notEqual(predictor, undefined, `PNG filter ${filter}`);
      pixels[out + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let p = 0; p < width * height; ++p) {
    if (channels === 1) {
      palette.copy(rgb, p * 3, pixels[p] * 3, pixels[p] * 3 + 3);
    } else {
      pixels.copy(rgb, p * 3, p * channels, p * channels + 3);
    }
  }
  return { width, height, rgb };
}

// Checks that stand on each other: once one fails, the later ones are skipped (they
// would only fail after it). Each also requires that the page reported no errors into
// `pageErrors`. `steps.failed` names the check that failed, null while none has. `it`
// is the test file's own, so the checks belong to the suite that calls this.
export function orderedChecks(it, pageErrors) {
  const steps = {
    failed: null,
    check(name, body) {
      it(name, async (t) => {
        if (steps.failed !== null) {
          t.skip(`it follows "${steps.failed}", which failed`);
          return;
        }
        try {
          await body();
          assert.deepEqual(pageErrors, [], 'the page reported no errors');
        } catch (error) {
          steps.failed = name;
          throw error;
        }
      });
    },
  };
  return steps;
}

// How two screens differ, in words; '' when they are the same.
export function difference(actual, expected) {
  let count = 0;
  let first = '';
  for (let p = 0; p < WIDTH * HEIGHT; ++p) {
    const a = actual.subarray(p * 3, p * 3 + 3);
    const e = expected.subarray(p * 3, p * 3 + 3);
    if (a.equals(e)) continue;
    if (count++ === 0) {
      first = `first at (${p % WIDTH}, ${Math.floor(p / WIDTH)}): rgb(${[...a]}) for rgb(${[...e]})`;
    }
  }
  return count === 0 ? '' : `${count} pixels differ, ${first}`;
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium not found on PATH (apt-get install chromium)');
}

// Headless Chromium (playwright-core's `chromium`) with a profile of its own, made in
// the new folder `userDataDir`: no GPU, no first-run pages, nothing fetched in the
// background, with `extraArgs` after those, and `options` for the context (viewport,
// a phone's device, downloads, service workers).
export function launchWithProfile(chromium, userDataDir, options, extraArgs = []) {
  fs.mkdirSync(userDataDir, { recursive: true });
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: [
      '--headless',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
    deviceScaleFactor: 1,
    ...options,
  });
}

// ---- In the page ----

// Installed in the page before its own scripts: reads the canvas back and compares it
// with an expected screen (base64 RGB). Nothing of the game is touched.
export function pageHelpers(expected) {
  const decoded = {};
  for (const [name, base64] of Object.entries(expected)) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    decoded[name] = bytes;
  }
  // The screen as the canvas holds it: the canvas has the display's own pixels, the
  // screen's spread evenly over them, so each screen pixel is read at its centre.
  function canvasRgba() {
    const canvas = document.getElementById('screen');
    const { width, height } = canvas;
    const all = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    // The 4:3 part of the canvas that the game draws into (the rest is the letterbox).
    // (The whole canvas until the game has started and said where it draws.)
    const game = window.Module && Module.burgerStand;
    const area = (game && game.area) || { x: 0, y: 0, width, height };
    const screen = new Uint8ClampedArray(320 * 200 * 4);
    for (let y = 0; y < 200; ++y) {
      const row = area.y + Math.floor(((y + 0.5) * area.height) / 200);
      for (let x = 0; x < 320; ++x) {
        const at = 4 * (row * width + area.x + Math.floor(((x + 0.5) * area.width) / 320));
        screen.set(all.subarray(at, at + 4), 4 * (y * 320 + x));
      }
    }
    return screen;
  }
  window.burgerStandTest = {
    // Whether the game has seen what was done before it had taken turn `turn`: it
    // reads the pointer and keys once a turn and has drawn its answer within the
    // turns after, or it has gone back to sleep until the next input, which it does
    // only once it has answered.
    settled(turn) {
      return Module.burgerStand.turns >= turn || Module.burgerStand.asleep;
    },
    // Adds an expected screen (base64 RGB) after the page has started.
    remember(name, base64) {
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      decoded[name] = bytes;
    },
    // How often the game has handed the browser its turn (it does at every frame and
    // every idle poll): a clock of the game's own progress.
    turns() {
      return Module.burgerStand.turns;
    },
    // performance.now() when the canvas first showed `name`, or null.
    matchedAt(name) {
      const want = decoded[name];
      const have = canvasRgba();
      for (let p = 0; p < 320 * 200; ++p) {
        if (have[p * 4] !== want[p * 3] || have[p * 4 + 1] !== want[p * 3 + 1] ||
            have[p * 4 + 2] !== want[p * 3 + 2]) {
          return null;
        }
      }
      return performance.now();
    },
    // Once something is drawn: the canvas's pointer style, and performance.now().
    // Null while the canvas is black.
    firstDrawing() {
      const have = canvasRgba();
      for (let p = 0; p < have.length; p += 4) {
        if (have[p] || have[p + 1] || have[p + 2]) {
          return { cursor: document.getElementById('screen').style.cursor, at: performance.now() };
        }
      }
      return null;
    },
    canvasBase64() {
      const have = canvasRgba();
      let text = '';
      for (let p = 0; p < have.length; p += 4) {
        text += String.fromCharCode(have[p], have[p + 1], have[p + 2]);
      }
      return btoa(text);
    },
  };
}

// ---- The replay harness, driven line by line ----

// The harness reading its script from standard input: each line is acted on as it
// arrives, and the game stands still between lines, so a test can play the page and
// the harness side by side and read the harness's state to choose its next step.
export class DrivenReplay {
  constructor(replay, assets, workDir) {
    this.workDir = workDir;
    this.shots = 0;
    this.process = spawn(replay, ['--assets', assets, '-'], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = [];
    this.waiting = [];
    readline.createInterface({ input: this.process.stdout }).on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(line);
      else this.lines.push(line);
    });
  }

  send(...commands) {
    for (const command of commands) this.process.stdin.write(`${command}\n`);
  }

  nextLine() {
    if (this.lines.length) return Promise.resolve(this.lines.shift());
    return new Promise((resolve) => this.waiting.push(resolve));
  }

  // The game's state now, once every command sent so far has been acted on.
  async state() {
    this.send('state -');
    const line = await this.nextLine();
    try {
      return JSON.parse(line);
    } catch {
      throw new Error(`the replay harness said "${line}" for its state`);
    }
  }

  // The screen now, as RGB bytes, and the state with it; the PNG is kept in workDir.
  async shot(name) {
    const file = path.join(this.workDir, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
    this.send(`shot ${file}`);
    const state = await this.state();
    const png = decodePng(fs.readFileSync(file));
    assert.deepEqual([png.width, png.height], [WIDTH, HEIGHT], `${file} size`);
    return { rgb: png.rgb, state, file };
  }

  async quit() {
    this.send('quit');
    this.process.stdin.end();
    const end = [];
    for (;;) {
      const line = await Promise.race([this.nextLine(), exited(this.process)]);
      if (line === null) break;
      end.push(line);
    }
    return end.join('\n');
  }
}

function running(child) {
  return child.exitCode === null && child.signalCode === null;
}

function exited(child) {
  if (!running(child)) return Promise.resolve(null);
  return new Promise((resolve) => child.once('exit', () => resolve(null)));
}

// ---- A server for the page, that a test can stop ----

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function answers(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.end();
      resolve(true);
    });
    socket.on('error', () => resolve(false));
  });
}

// Serves the folder `dir` on a free local port (python3 -m http.server) until stop().
// requests() lists the requests served so far, one line each ("GET /file 200").
export async function servePage(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const requests = [];
  readline.createInterface({ input: server.stderr }).on('line', (line) => {
    const m = /"(\w+) (\S+) [^"]*" (\d+)/.exec(line);
    if (m) requests.push(`${m[1]} ${m[2]} ${m[3]}`);
  });
  for (let tries = 0; !(await answers(port)); ++tries) {
    if (!running(server) || tries > 100) throw new Error(`the page's server on port ${port} did not start`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return {
    url: `http://127.0.0.1:${port}/`,
    requests: () => requests.slice(),
    async stop() {
      if (running(server)) {
        const gone = exited(server);
        server.kill();
        await gone;
      }
    },
  };
}
