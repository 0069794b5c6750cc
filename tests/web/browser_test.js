// The browser build in Debian's Chromium, headless, driven by Playwright:
//   node tests/web/browser_test.js PAGE_DIR WORK_DIR
// serves PAGE_DIR on 127.0.0.1 itself, writes screenshots and figures to WORK_DIR.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const pageDir = path.resolve(process.argv[2] || 'build-web');
const workDir = path.resolve(process.argv[3] || path.join(pageDir, 'web-test'));
const figures = [];

// --- A static server for the page, on a free port of the loopback address ----------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(pageDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- Just enough PNG to look at a screenshot (8-bit RGB or RGBA, not interlaced) ---------------
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'screenshot bit depth');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, 'screenshot colour type');
      assert.equal(body[12], 0, 'screenshot interlacing');
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let p = line[x];
      if (f === 1) p += a; else if (f === 2) p += b; else if (f === 3) p += (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      px[y * stride + x] = p & 255;
    }
  }
  return { width, height, channels, px };
}

// How much of the picture is there: distinct colours (5 bits a channel), and the share of the
// most common one (a blank or a one-colour picture is near 1).
function lookAt(png) {
  const { width, height, channels, px } = decodePng(png);
  const counts = new Map();
  for (let i = 0; i < width * height; i++) {
    const o = i * channels, k = (px[o] >> 3) << 10 | (px[o + 1] >> 3) << 5 | (px[o + 2] >> 3);
    counts.set(k, (counts.get(k) || 0) + 1);
  }
  return { width, height, colours: counts.size, commonest: Math.max(...counts.values()) / (width * height) };
}

// --- Chromium ------------------------------------------------------------------------------------
// Playwright's own launcher with Debian's browser, each run in a profile of its own (or the one given).
async function open(profile, extra = {}, flags = []) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.BARRICADE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid() !== 0,  // root cannot use the sandbox
    viewport: { width: 1280, height: 720 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...flags],
    ...extra,
  });
}

function newProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'barricade-web-')); }

// Opens the page at `query`, waits until it has drawn its first frame and shows `scene`.
async function load(context, base, query, scene, timeoutMs = 120000) {
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + query);
  try {
    await page.waitForFunction((s) => window.Module && Module.firstFrameMs && Module.scene === s, scene, { timeout: timeoutMs });
  } catch (e) {
    throw new Error(`the page at ${query} did not show ${scene}: ${e.message}\n` + lines.slice(-30).join('\n'));
  }
  const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
  return { page, lines, firstFrameMs };
}

// Waits until every file the game wrote has been copied to IndexedDB.
async function settled(page) {
  await page.waitForFunction(() => Module.persistCount > 0 && !Module.persistBusy(), null, { timeout: 30000 });
}

async function shoot(page, name) {
  const png = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(workDir, name), png);
  return lookAt(png);
}

const saveFile = '/data/PlayerData.xml';

let server, base;
test.before(async () => {
  fs.mkdirSync(workDir, { recursive: true });
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
});
test.after(() => {
  server.close();
  fs.writeFileSync(path.join(workDir, 'figures.txt'), figures.join('\n') + '\n');
  console.log(figures.join('\n'));
});

test('the title shows after the page loads; the music made then is kept for the next load', async () => {
  const context = await open(newProfile());
  try {
    const cold = await load(context, base, '?verbose', 'Menu');
    await cold.page.waitForTimeout(6500);  // the loading bar fills in five seconds
    const shot = await shoot(cold.page, 'title.png');
    assert.equal(shot.width / shot.height, 16 / 9, 'the picture keeps 16:9');
    assert.ok(shot.colours > 300 && shot.commonest < 0.6, `the title is drawn (${JSON.stringify(shot)})`);
    figures.push(`time to first frame, new profile: ${cold.firstFrameMs.toFixed(0)} ms`);
    const made = () => cold.lines.filter((l) => l.startsWith('sound: made the music')).length;
    for (let i = 0; i < 60 && made() < 3; i++) await cold.page.waitForTimeout(500);
    assert.equal(made(), 3, 'a new profile makes the three tracks:\n' + cold.lines.join('\n'));
    await settled(cold.page);
    assert.ok(!cold.lines.some((l) => /page error|Aborted|RuntimeError/.test(l)), cold.lines.join('\n'));

    const warm = await load(context, base, '?verbose', 'Menu');
    figures.push(`time to first frame, second load (sounds from IndexedDB): ${warm.firstFrameMs.toFixed(0)} ms`);
    await warm.page.waitForTimeout(3000);
    assert.ok(!warm.lines.some((l) => l.startsWith('sound: made')), 'the second load takes the sounds from IndexedDB:\n' + warm.lines.join('\n'));
    const timing = (lines) => (lines.find((l) => l.startsWith('assets: ready')) || '?');
    figures.push(`  new profile: ${timing(cold.lines)}; second load: ${timing(warm.lines)}`);
  } finally {
    await context.close();
  }
});

test('a battle opens from the address: ?level=3', async () => {
  const context = await open(newProfile());
  try {
    const { page, lines } = await load(context, base, '?level=3', 'Gameplay');
    await page.waitForTimeout(4000);  // zombies on their way
    const shot = await shoot(page, 'battle_level3.png');
    assert.ok(shot.colours > 300 && shot.commonest < 0.6, `the battle is drawn (${JSON.stringify(shot)})`);
    assert.ok(!lines.some((l) => /page error|Aborted|RuntimeError/.test(l)), lines.join('\n'));
  } finally {
    await context.close();
  }
});

test('the picture fits a tall window at 16:9, drawn at the screen\'s pixel density', async () => {
  const context = await open(newProfile(), { viewport: { width: 600, height: 900 }, deviceScaleFactor: 2 });
  try {
    const { page } = await load(context, base, '', 'Menu');
    const box = await page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height };
    });
    assert.equal(box.w, 600);
    assert.ok(Math.abs(box.h - 337.5) < 0.01, JSON.stringify(box));
    assert.ok(Math.abs(box.y - (900 - box.h) / 2) < 0.5 && box.x === 0, 'centred: ' + JSON.stringify(box));
    assert.ok(Math.abs(box.pw - 1200) <= 1 && Math.abs(box.ph - 675) <= 1, 'two pixels a point: ' + JSON.stringify(box));
  } finally {
    await context.close();
  }
});

test('a save written in one run of the browser is read in the next', async () => {
  const profile = newProfile();
  let written;
  {
    const context = await open(profile);
    const { page, lines } = await load(context, base, '?verbose', 'Menu');
    assert.ok(lines.some((l) => l.includes('SERIALZER: NO FILE EXITS')), 'a new profile starts without a save');
    await settled(page);
    written = Buffer.from(await page.evaluate((f) => Array.from(FS.readFile(f)), saveFile));
    assert.ok(written.length > 0);
    await context.close();  // the browser quits: only what reached IndexedDB is left
  }
  const context = await open(profile);
  try {
    const { page, lines } = await load(context, base, '?verbose', 'Menu');
    assert.ok(lines.some((l) => l.includes('SERIALZER: GET PLAYER DATA DONE!')), 'the game read the save:\n' + lines.join('\n'));
    assert.ok(!lines.some((l) => l.includes('NO FILE EXITS')));
    const read = Buffer.from(await page.evaluate((f) => Array.from(FS.readFile(f)), saveFile));
    assert.ok(read.equals(written), 'the save is the one written before');
  } finally {
    await context.close();
  }
});

test('a touch on PLAY opens the level map, and the sound starts with it', async () => {
  const context = await open(newProfile(), { hasTouch: true });
  try {
    const { page } = await load(context, base, '', 'Menu');
    await page.waitForTimeout(6500);  // the loading bar fills in five seconds
    // Headless Chromium lets any page play sound; a browser in use holds it until the first touch.
    // So the sound is held here as such a browser would, and the touch must start it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const before = await page.evaluate(() => Module.SDL2.audioContext.state);
    const box = await page.locator('#canvas').boundingBox();
    // PLAY sits at (640, 535) of the 1280x720 picture.
    await page.touchscreen.tap(box.x + box.width * 640 / 1280, box.y + box.height * 535 / 720);
    await page.waitForFunction(() => Module.scene === 'LevelSelection', null, { timeout: 20000 });
    const after = await page.evaluate(() => Module.SDL2.audioContext.state);
    assert.equal(before, 'suspended', 'no sound before the first touch');
    assert.equal(after, 'running', 'the sound runs after the first touch');
    figures.push(`audio: ${before} before the first touch, ${after} after it`);
  } finally {
    await context.close();
  }
});

test('frame time in a level-45 battle', { skip: process.env.BARRICADE_WEB_LEVEL45 === '0' }, async () => {
  const context = await open(newProfile());
  try {
    const frames = 1200;
    const { page, lines } = await load(context, base, `?level=45&difficulty=nightmare&stats&frames=${frames}`, 'Gameplay');
    // Fire, held down on the field: the battle starts with the first shot and the waves come.
    await page.waitForTimeout(1500);
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.move(box.x + box.width * 0.7, box.y + box.height * 0.55);
    await page.mouse.down();
    // What the player sees: the time between the frames the page shows.
    const gaps = await page.evaluate(() => new Promise((resolve) => {
      const out = [];
      let last = performance.now();
      const start = last;
      const step = (t) => {
        out.push(t - last);
        last = t;
        if (t - start < 8000) requestAnimationFrame(step); else resolve(out);
      };
      requestAnimationFrame(step);
    }));
    await shoot(page, 'battle_level45.png');
    await page.waitForFunction(() => Module.exitCode !== undefined, null, { timeout: 180000 });
    const report = lines.find((l) => l.startsWith('stats:'));
    assert.ok(report, 'the game reports its frame times:\n' + lines.join('\n'));
    assert.match(report, new RegExp(`^stats: ${frames} frames`));
    gaps.sort((a, b) => a - b);
    const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))].toFixed(1);
    figures.push(`level 45 (nightmare), the game's own work per frame: ${report}`);
    figures.push(`level 45 (nightmare), time between frames shown over 8 s: median ${at(0.5)} ms, ` +
      `95th ${at(0.95)} ms, 99th ${at(0.99)} ms (${(gaps.length / 8).toFixed(1)} frames a second)`);
  } finally {
    await context.close();
  }
});
