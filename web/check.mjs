// Plays the site in headless Chromium, as a player's browser would, and
// checks what the page shows and prints. Serves the site itself on a free
// loopback port.
//
//   node web/check.mjs SITE_DIR CHECK [REPLAY_DIR [OUT_DIR]]
//
// CHECK is one of
//   page     loads with no console errors; the splash shows within 2 s of
//            opening the page, then the main menu; taps of 30 to 250 ms move
//            the menu one item each, and so do taps of a pad's d-pad once the
//            pad is shown; a hidden tab pauses the game; passes of
//            play take under 2 ms (median) and 8 ms (99th percentile); the
//            time a busy machine took from the page is left out of both
//   saves    a new player's rules, a garden saved, the page reloaded: the
//            settings, topten.gentle and the garden come back, and the rules
//            are not asked again; a save the browser refuses to store is
//            told on screen
//   replays  every recorded run in REPLAY_DIR gives its NAME.expected line;
//            with OUT_DIR, what it printed (the hash of each new picture on
//            the screen among it) goes to OUT_DIR/NAME.frames, for
//            tests/web/replays.sh
//   frames   writes the main menu's and the garden menu's pixels into
//            OUT_DIR (the third argument), for tests/web/frames.sh
// BUZZ_WEB_SHOTS=DIR keeps a picture of the page at the main menu there.
// Ends with status 0 when every step held, 1 otherwise.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const CHROMIUM = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
// The machine may be busy building: every wait is long, and ends as soon as
// what it waits for is there.
const WAIT_MS = 30000;

const [siteDir, check, replayDir, outDir] = process.argv.slice(2);
let failures = 0;
const fail = (what) => {
  failures++;
  console.log(`FAIL: ${what}`);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'buzz-web-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`],
  });
  return { browser, profile };
}

// A page whose console errors and uncaught exceptions are counted.
async function openPage(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(e.message));
  // A stand-in pad the checks can show and press. Until it is shown the page
  // has four empty slots, as Chromium gives a page with no pad.
  await page.evaluateOnNewDocument(() => {
    const pad = { id: 'check pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, shown: false,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })), axes: [0, 0, 0, 0] };
    window.checkPad = pad;
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad.shown ? pad : null, null, null, null], configurable: true });
  });
  page.openedWith = processorTime(browser.process().pid);
  page.openedAt = clock();
  await page.goto(url);
  await page.waitForFunction(() => window.buzz && window.buzz.ready, { timeout: WAIT_MS });
  return page;
}

// As a player who chose the original rules before, the page starts with a
// settings file, and the game asks no question; with `firstStart` it meets
// its first start, with none.
async function start(page, firstStart = false) {
  if (!firstStart) {
    await page.evaluate(() => {
      if (!FS.analyzePath('/game/settings').exists) FS.writeFile('/game/settings', 'rules original\n');
    });
  }
  await page.click('#cover');
  await page.waitForFunction(() => window.buzz.started, { timeout: WAIT_MS });
}

// The game's screen as 320x240 RGBA bytes.
async function screen(page) {
  return Buffer.from(await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  }));
}
const pixel = (s, x, y) => [s[(y * 320 + x) * 4], s[(y * 320 + x) * 4 + 1], s[(y * 320 + x) * 4 + 2]].join(',');
const sameRows = (a, b, y0, y1) => a.subarray(y0 * 1280, y1 * 1280).equals(b.subarray(y0 * 1280, y1 * 1280));

// A menu acts on a press that is the last event of its pass: about 150 ms.
async function tap(page, key, ms = 150) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

async function waitFor(page, test, what) {
  const until = Date.now() + WAIT_MS;
  while (Date.now() < until) {
    if (test(await screen(page))) return true;
    await sleep(100);
  }
  fail(what);
  return false;
}

// Presses a key until the screen shows that it took effect.
async function advance(page, key, what) {
  const before = await screen(page);
  for (let tries = 0; tries < 3; tries++) {
    await tap(page, key);
    const until = Date.now() + 5000;
    while (Date.now() < until) {
      if (!(await screen(page)).equals(before)) {
        await sleep(300);
        return true;
      }
      await sleep(100);
    }
  }
  fail(`${what}: nothing changed`);
  return false;
}

// The chosen item of a menu of `count` items: its frame's top edge, at
// y 115 - 16 count + 32 i and x 150, is white.
function chosenItem(s, count = 3) {
  for (let i = 0; i < count; i++) if (pixel(s, 150, 115 - 16 * count + 32 * i) === '255,255,255') return i;
  return -1;
}
const awaitItem = (page, i, what, count = 3) => waitFor(page, (s) => chosenItem(s, count) === i, what);

async function moveToItem(page, i, key, what, count = 3) {
  for (let n = 0; n < 10; n++) {
    if (chosenItem(await screen(page), count) === i) return true;
    await tap(page, key);
    await sleep(400);
  }
  return awaitItem(page, i, what, count);
}

// Through the splash and the title. A picture may change by itself (a fade,
// the next picture loading) and a press may fall into a wait's throw-away
// polls, so B is pressed until the menu is there, each time once the screen
// has settled; the menu throws away a press that comes as it opens.
// The first-start question: two items, the first chosen, under a dark band
// that holds its title.
const dark = (s, x, y) => pixel(s, x, y).split(',').every((c) => Number(c) < 48);
const asksRules = (s) => chosenItem(s, 2) === 0 && chosenItem(s, 3) === -1 && dark(s, 2, 33) && dark(s, 317, 50);

// Returns whether the way led through the first-start question, answered
// with B (GENTLE, the first item).
async function toMainMenu(page) {
  let asked = false;
  for (let tries = 0; tries < 15; tries++) {
    const now = await screen(page);
    if (chosenItem(now) === 0) return { asked };
    if (asksRules(now)) asked = true;
    await tap(page, 'b');
    const until = Date.now() + 3000;
    while (Date.now() < until && (await screen(page)).equals(now)) await sleep(100);
    await sleep(800);
  }
  return (await awaitItem(page, 0, 'no main menu after the splash and the title')) && { asked };
}

function noErrors(page, what) {
  if (page.errors.length) fail(`${what}: console errors: ${page.errors.join(' | ')}`);
}

const percentile = (xs, p) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

// The time a process's main thread has spent ready to run but waiting for a
// processor (ms): what a busy machine adds to anything measured by the clock.
function waited(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/schedstat`, 'utf8').split(' ')[1]) / 1e6;
  } catch (e) {
    return 0;
  }
}

// Processor time (ms) of the processes below `root` and of the whole
// machine, from /proc; what is left after this process and the browser is
// what the rest of the machine took meanwhile.
function processorTime(root) {
  const tick = 10;  // ms a clock tick, on Linux's usual 100 Hz
  const parents = new Map();
  const used = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), (Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14])) * tick);
    } catch (e) {
      // gone meanwhile
    }
  }
  const under = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p)) if (p === root) return true;
    return false;
  };
  let ours = used.get(process.pid) || 0;
  const renderers = [];
  for (const pid of parents.keys()) {
    if (!under(pid)) continue;
    ours += used.get(pid);
    let cmdline = '';
    try {
      cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch (e) {
      continue;
    }
    if (cmdline.includes('--type=renderer')) renderers.push(pid);
  }
  const cpu = fs.readFileSync('/proc/stat', 'utf8').split('\n')[0].split(/ +/).slice(1).map(Number);
  const machine = (cpu[0] + cpu[1] + cpu[2] + cpu[5] + cpu[6] + cpu[7]) * tick;
  return { ours, machine, renderers: new Map(renderers.map((pid) => [pid, used.get(pid)])) };
}

const clock = () => performance.timeOrigin + performance.now();

async function checkPage(browser, base) {
  const page = await openPage(browser, base);
  // The first picture, as the page sees it at its next animation frame.
  await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const look = () => {
      const row = c.getContext('2d').getImageData(0, 120, 320, 1).data;
      const colours = new Set();
      for (let x = 0; x < 320; x += 5) colours.add(`${row[4 * x]},${row[4 * x + 1]},${row[4 * x + 2]}`);
      if (colours.size > 3) window.firstFrameAt = performance.timeOrigin + performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await start(page);
  const splash = await page.waitForFunction(() => window.firstFrameAt, { timeout: WAIT_MS }).then(() => true,
    () => fail('the splash picture never showed'));
  if (splash) {
    // Within 2 s of opening the page, less the share of the machine the
    // rest of it took meanwhile: its processor time over the processors.
    const first = (await page.evaluate(() => window.firstFrameAt)) - page.openedAt;
    const after = processorTime(browser.process().pid);
    const before = page.openedWith;
    const others = Math.max(0, after.machine - before.machine - (after.ours - before.ours));
    const busy = others / os.cpus().length;
    const line = `first frame ${Math.round(first)} ms after opening the page; the rest of the machine took ${Math.round(busy)} ms of it`;
    if (first - busy > 2000) fail(line);
    else console.log(`page: ${line}`);
  }
  if (!(await toMainMenu(page))) return;
  const menu = await screen(page);
  if (process.env.BUZZ_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.BUZZ_WEB_SHOTS, 'main-menu.png') });
  const want = [[150, 67, '255,255,255'], [150, 99, '192,192,192'], [150, 131, '192,192,192'], [2, 217, '0,0,0']];
  for (const [x, y, colour] of want)
    if (pixel(menu, x, y) !== colour) fail(`main menu pixel (${x},${y}) is ${pixel(menu, x, y)}, wanted ${colour}`);
  // The first item's words, inside its black box.
  let lit = 0;
  let key = 0;
  for (let y = 71; y <= 85; y++) {
    for (let x = 112; x <= 208; x++) {
      if (pixel(menu, x, y) !== '0,0,0') lit++;
      if (pixel(menu, x, y) === '255,85,213') key++;
    }
  }
  if (lit < 30) fail(`the first menu item shows no words (${lit} lit pixels in its box)`);
  if (key > 0) fail(`the font's see-through colour shows in ${key} pixels of the first menu item`);
  // The hold the page saw, as a busy machine may stretch it past the 0.3 s
  // after which a held key repeats: such a tap is tried again.
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    canvas.addEventListener('keydown', (e) => { window.heldFrom = e.timeStamp; });
    canvas.addEventListener('keyup', (e) => { window.held = e.timeStamp - window.heldFrom; });
  });
  for (const ms of [30, 60, 100, 150, 250]) {
    for (const key of ['a', 'y']) {
      for (let tries = 0; ; tries++) {
        const from = chosenItem(await screen(page));
        await tap(page, key, ms);
        await sleep(500);
        const to = chosenItem(await screen(page));
        const wanted = key === 'a' ? (from + 1) % 3 : (from + 2) % 3;
        const held = await page.evaluate(() => window.held);
        if (to === wanted) break;
        if (held < 280 || tries === 3) {
          fail(`a ${ms} ms tap (${Math.round(held)} ms in the page) of ${key} moved the cursor from ${from} to ${to}, wanted ${wanted}`);
          break;
        }
      }
    }
  }
  console.log('page: taps of 30..250 ms moved one item each');
  // A pad: the browser shows it once a button is pressed, and from then on
  // its d-pad moves the menu a step a tap, as the arrow keys do.
  await page.evaluate(() => { window.checkPad.shown = true; });
  await sleep(500);
  // A control is a button (its number in the browser's standard layout) or
  // the left stick's vertical axis ('down'/'up').
  const padControl = (control, on) => page.evaluate((c, pressed) => {
    const p = window.checkPad;
    if (c === 'down' || c === 'up') p.axes[1] = pressed ? (c === 'down' ? 1 : -1) : 0;
    else p.buttons[c] = { pressed, value: pressed ? 1 : 0 };
    p.timestamp++;
    return performance.now();
  }, control, on);
  const padFailures = failures;
  // The d-pad, the stick, and the face buttons by their letters (south A
  // moves down, north Y up), as the menu's legend says.
  for (const [control, step] of [[13, 1], [12, 2], ['down', 1], ['up', 2], [0, 1], [3, 2]]) {
    for (let tries = 0; ; tries++) {
      const from = chosenItem(await screen(page));
      const down = await padControl(control, true);
      await sleep(100);
      const held = (await padControl(control, false)) - down;
      await sleep(500);
      const to = chosenItem(await screen(page));
      if (to === (from + step) % 3) break;
      if (held < 280 || tries === 3) {
        fail(`a tap of pad control ${control} moved the cursor from ${from} to ${to}, wanted ${(from + step) % 3}`);
        break;
      }
    }
  }
  if (failures === padFailures) console.log("page: a pad's d-pad, stick and face buttons moved one item a tap");
  // Passes of play: from a wake-up to the next sleep, measured by the page.
  await advance(page, 'b', 'START BUZZING');
  await advance(page, 'b', 'FRESH GARDEN');
  await page.keyboard.down('ArrowRight');
  await sleep(3000);
  if (process.env.BUZZ_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.BUZZ_WEB_SHOTS, 'play.png') });
  await page.keyboard.up('ArrowRight');
  // A hidden tab pauses the game: the paused mark, then nothing moves until
  // the tab is shown again.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const playing = await screen(page);
  await setHidden(true);
  await sleep(1000);
  const paused = await screen(page);
  await sleep(1000);
  if (sameRows(paused, playing, 0, 240)) fail('a hidden tab put up no paused mark');
  if (!sameRows(paused, await screen(page), 0, 240)) fail('the game went on in a hidden tab');
  await setHidden(false);
  await waitFor(page, (s) => !sameRows(s, paused, 0, 240), 'the game did not go on when the tab was shown again');
  noErrors(page, 'page');
  await page.close();
  await checkPasses(browser, base);
}

// Passes of play at the game's own pace: a recorded run, played as it was.
// Each pass is judged less the time the page's renderer waited for a
// processor from the last look before it to the first look after it (every
// 2 ms), so that a busy machine cannot make a pass look slow. Over 400
// passes the median must be under 2 ms and the 99th percentile under 8 ms.
const PASSES = 400;
async function checkPasses(browser, base) {
  const page = await openPage(browser, `${base}?replay=complete`);
  await start(page);
  await page.evaluate(() => window.buzz.measure());
  // The renderer that runs the game is the one that works while it plays
  // (the last page's may not be gone yet).
  const early = processorTime(browser.process().pid).renderers;
  await sleep(1500);
  const late = processorTime(browser.process().pid).renderers;
  const grew = (pid) => late.get(pid) - (early.get(pid) || 0);
  const renderer = [...late.keys()].sort((a, b) => grew(b) - grew(a))[0];
  const samples = [];
  const sampler = setInterval(() => samples.push([clock(), waited(renderer)]), 2);
  await page.evaluate(() => window.buzz.measure());
  let ms = [];
  let from = [];
  const until = Date.now() + 90000;
  while (Date.now() < until && ms.length < PASSES + 10) {
    await sleep(2000);
    ({ ms, from } = await page.evaluate(() => ({ ms: window.buzz.measured(), from: window.buzz.measuredFrom() })));
    if (await page.evaluate(() => window.buzz.ended)) break;
  }
  clearInterval(sampler);
  const own = [];
  let i = 0;
  for (let n = 0; n < ms.length; n++) {
    while (i + 1 < samples.length && samples[i + 1][0] <= from[n]) i++;
    let j = i;
    while (j < samples.length && samples[j][0] < from[n] + ms[n]) j++;
    if (samples[i][0] > from[n] || j === samples.length) continue;  // not seen around it
    own.push(Math.max(0, ms[n] - (samples[j][1] - samples[i][1])));
  }
  const stats = (xs) => `median ${percentile(xs, 0.5).toFixed(2)} ms, p99 ${percentile(xs, 0.99).toFixed(2)} ms, ` +
    `max ${Math.max(...xs).toFixed(2)} ms`;
  if (own.length < PASSES) {
    fail(`only ${own.length} passes of play seen in the recorded run, wanted ${PASSES}`);
  } else {
    const line = `${own.length} passes of play, less their waiting: ${stats(own)} (as the clock saw them: ${stats(ms)})`;
    if (percentile(own, 0.5) >= 2 || percentile(own, 0.99) >= 8) fail(line);
    else console.log(`page: ${line}`);
  }
  noErrors(page, 'passes');
  await page.close();
}

async function gardenMenuFrom(page) {
  const way = await toMainMenu(page);
  return way && (await advance(page, 'b', 'START BUZZING')) && way;
}

const playerFile = (page, name) => page.evaluate((n) => {
  try {
    return Array.from(FS.readFile(`/game/${n}`));
  } catch (e) {
    return null;
  }
}, name);
const sameBytes = (a, b) => a !== null && b !== null && Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;

async function checkSaves(browser, base) {
  let page = await openPage(browser, base);
  // A new player: the rules are asked, and GENTLE is chosen.
  await start(page, true);
  const first = await gardenMenuFrom(page);
  if (!first) return;
  if (!first.asked) fail('the first start asked no rules');
  const settings = await playerFile(page, 'settings');
  if (!settings || Buffer.from(settings).toString() !== 'rules gentle\n')
    fail(`the settings file holds ${settings && JSON.stringify(Buffer.from(settings).toString())}, wanted the gentle rules`);
  const gentleTable = await playerFile(page, 'topten.gentle');
  if (!gentleTable) fail('no topten.gentle after choosing the gentle rules');
  const fresh = await screen(page);
  await advance(page, 'b', 'FRESH GARDEN');
  await page.keyboard.down('ArrowRight');
  await sleep(1500);
  await page.keyboard.up('ArrowRight');
  await tap(page, 'Escape');
  await awaitItem(page, 0, 'Escape in play did not bring back the main menu');
  await advance(page, 'b', 'START BUZZING');
  const count = chosenItem(await screen(page), 4) >= 0 ? 4 : 3;
  const syncs = await page.evaluate(() => window.buzz.syncs);
  if (!(await moveToItem(page, 2, 'y', 'could not reach SAVE GARDEN', count))) return;
  await tap(page, 'b');
  await page.waitForFunction((n) => window.buzz.syncs > n, { timeout: WAIT_MS }, syncs).catch(() => fail('the save was never stored'));
  const saved = await page.evaluate(() => Array.from(FS.readFile('/game/savegame')));
  const garden = await screen(page);
  if (sameRows(garden, fresh, 0, 40)) fail('the flown garden looks like a fresh one: nothing to tell a load by');
  noErrors(page, 'saves');
  await page.close();

  page = await openPage(browser, base);
  if (!sameBytes(await playerFile(page, 'savegame'), saved)) fail('savegame did not come back after the reload');
  if (!sameBytes(await playerFile(page, 'settings'), settings)) fail('settings did not come back after the reload');
  if (!sameBytes(await playerFile(page, 'topten.gentle'), gentleTable)) fail('topten.gentle did not come back after the reload');
  await start(page, true);
  const again = await gardenMenuFrom(page);
  if (!again) return;
  if (again.asked) fail('the rules were asked again after the reload');
  await moveToItem(page, 1, 'a', 'could not reach LOAD GARDEN', 3);
  await advance(page, 'b', 'LOAD GARDEN');
  const loaded = await screen(page);
  if (!sameRows(loaded, garden, 0, 40)) fail('the loaded garden does not look like the saved one');
  else console.log('saves: the garden saved before the reload was loaded after it');
  noErrors(page, 'saves after the reload');

  // The browser refuses to store: the player is told, by the game's legend
  // and by the page.
  await page.evaluate(() => {
    IDBFS.getDB = (name, callback) => callback(new Error('refused'));
  });
  const items = chosenItem(await screen(page), 4) >= 0 ? 4 : 3;
  if (!(await moveToItem(page, 2, 'y', 'could not reach SAVE GARDEN after the reload', items))) return;
  const legend = await screen(page);
  await tap(page, 'b');
  await page.waitForFunction(() => !document.getElementById('not-saved').hidden, { timeout: WAIT_MS })
    .catch(() => fail('a refused store showed nothing on the page'));
  await waitFor(page, (s) => !sameRows(s, legend, 216, 230), 'a refused store changed nothing in the legend');
  if (process.env.BUZZ_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.BUZZ_WEB_SHOTS, 'not-saved.png') });
  if (!(await page.evaluate(() => window.buzz.lines.includes('savegame: not saved: I/O error'))))
    fail('a refused store was not reported as a failed save');
  await page.close();
}

async function checkReplays(browser, base) {
  const names = fs.readdirSync(replayDir).filter((f) => f.endsWith('.buzzreplay')).map((f) => f.replace(/\.buzzreplay$/, ''));
  if (names.length === 0) fail(`no recorded runs in ${replayDir}`);
  for (const name of names.sort()) {
    const expected = fs.readFileSync(path.join(replayDir, `${name}.expected`), 'utf8').trim();
    const page = await openPage(browser, `${base}?replay=${name}&fast${outDir ? '&frames' : ''}`);
    const began = Date.now();
    await start(page);
    await page.waitForFunction(() => window.buzz.ended, { timeout: 120000 }).catch(() => fail(`${name}: never ended`));
    const { lines, status } = await page.evaluate(() => ({ lines: window.buzz.lines, status: window.buzz.status }));
    const line = lines.find((l) => l.startsWith('replay: digest'));
    if (outDir) fs.writeFileSync(path.join(outDir, `${name}.frames`), lines.filter((l) => /^(frame|replay:) /.test(l)).join('\n') + '\n');
    if (line !== expected) fail(`${name}: printed "${line}", wanted "${expected}"`);
    else if (status !== 0) fail(`${name}: ended with status ${status}`);
    else console.log(`replays: ${name} ok (${Date.now() - began} ms)`);
    noErrors(page, name);
    await page.close();
  }
}

// The game's screen as 320x240 RGB bytes, written to DIR/NAME.rgb for each
// frame of a list, to be held to the desktop's (tests/web/frames.sh).
async function checkFrames(browser, base) {
  const page = await openPage(browser, base);
  await start(page);
  if (!(await toMainMenu(page))) return;
  const keep = async (name) => {
    const s = await screen(page);
    const rgb = Buffer.alloc(320 * 240 * 3);
    for (let i = 0; i < 320 * 240; i++) s.copy(rgb, i * 3, i * 4, i * 4 + 3);
    fs.writeFileSync(path.join(replayDir, `${name}.rgb`), rgb);
  };
  await keep('main-menu');
  await advance(page, 'b', 'START BUZZING');
  await awaitItem(page, 0, 'no garden menu');
  await keep('garden-menu');
  noErrors(page, 'frames');
  await page.close();
}

const checks = { page: checkPage, saves: checkSaves, replays: checkReplays, frames: checkFrames };
if (!siteDir || !checks[check] || ((check === 'replays' || check === 'frames') && !replayDir)) {
  console.error('usage: node web/check.mjs SITE_DIR page|saves|replays REPLAY_DIR|frames OUT_DIR');
  process.exit(2);
}
const server = await serve(siteDir);
const { browser, profile } = await openBrowser();
try {
  await checks[check](browser, `http://127.0.0.1:${server.address().port}/`);
} catch (e) {
  fail(`${check}: ${e.stack}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `${check}: ${failures} failed` : `${check}: all held`);
process.exit(failures ? 1 : 0);
