// A person's session in the browser, recorded and replayed: headless Chromium opens the page with
// ?record, a finger (the DevTools protocol's touch input, at the screen positions where the game
// laid its buttons out) taps START and the level card and steers with the stick, the page is
// resized mid-run and the stick steered again, and the page's "save replay" downloads the
// session. The WebAssembly build's --replay, headless under Node, plays it to the line (frames and
// state hash) the page reported. The desktop game plays it too and must say that it was recorded
// by the browser build: the two C libraries round sin, cos and atan2 on floats differently now and
// then, so its line is reported beside, not required to match. Played twice: with the browser's
// own animation frames (60 a second) and with frames at 120 a second, whose taped frame times must
// be the shorter. Prints the figures as JSON.
//   node web_replay_check.js URL WASM_GAME DESKTOP_GAME WORKDIR
// WASM_GAME is the headless WebAssembly game (siren-dash.js), DESKTOP_GAME the desktop siren-dash.
// puppeteer-core comes from NODE_PATH; CHROMIUM names the browser.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {launchChromium} = require('./web_browser');
const {hudInPage} = require('./web_hud');

const [url, wasmGame, desktopGame, work] = process.argv.slice(2);
if (!url || !wasmGame || !desktopGame || !work) {
  console.error('usage: node web_replay_check.js URL WASM_GAME DESKTOP_GAME WORKDIR');
  process.exit(2);
}
const kTimeout = 60000;
const kPhone = {width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false};
const log = [];

function fail(why) {
  console.error('web replay check: ' + why);
  console.error('page console (last lines):\n  ' + log.slice(-20).join('\n  '));
  process.exit(1);
}

// Headless Chromium's animation frames come at 60 a second and no switch of its makes them come
// faster, so for 120 the page's requestAnimationFrame is driven by a clock of that rate: each
// frame at its due time on the page's own timers, late ones run at once and none run early. The
// browser's own frames are still asked for: touch input reaches the page in step with them.
function animationFramesAt(rate) {
  const step = 1000 / rate;
  const browserFrame = window.requestAnimationFrame.bind(window);
  const keepFramesComing = () => browserFrame(keepFramesComing);
  keepFramesComing();
  let due = 0, waiting = [], timer = null;
  const run = () => {
    timer = null;
    const now = performance.now();
    due = Math.max(due + step, now);
    const callbacks = waiting;
    waiting = [];
    for (const f of callbacks) f(now);
  };
  window.requestAnimationFrame = (f) => {
    waiting.push(f);
    if (!timer) timer = setTimeout(run, Math.max(0, due + step - performance.now()));
    return waiting.length;
  };
}

async function waitFrames(page, n) {
  const target = (await page.evaluate(() => Module.sirenFrames)) + n;
  await page.waitForFunction((t) => Module.sirenFrames >= t, {timeout: kTimeout, polling: 50}, target);
}

async function waitHud(page, test, what) {
  for (let tries = 0; tries < 200; ++tries) {
    const h = await page.evaluate(hudInPage);
    if (test(h)) return h;
    await waitFrames(page, 3);
  }
  fail(what + ': ' + JSON.stringify(await page.evaluate(hudInPage)));
}

// PROGRAM ARGS plays a replay; its line, its "replaying" line and its whole stderr.
function replay(name, program, args, logFile) {
  try {
    const line = execFileSync(program, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', fs.openSync(logFile, 'w')]}).trim();
    const log = fs.readFileSync(logFile, 'utf8');
    return {line, log, told: (log.split('\n').find((l) => l.includes('replaying')) || '').trim()};
  } catch (e) {
    fail(`${name}: ${program} refused the replay: ${e.message} ${fs.readFileSync(logFile, 'utf8')}`);
  }
}

// One recorded session at RATE frames a second (0: the browser's own), replayed on the desktop.
async function session(rate, seed) {
  const name = rate ? `${rate}hz` : 'browser-frames';
  const folder = path.join(work, name);
  fs.mkdirSync(folder, {recursive: true});
  const browser = await launchChromium(path.join(folder, 'profile'), 10 * kTimeout);
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(`${name} ${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`${name} page error: ${e.message}`));
    if (rate) await page.evaluateOnNewDocument(animationFramesAt, rate);
    await page.emulate({viewport: kPhone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36'});
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.goto(`${url}?record&seed=${seed}`, {waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});
    // START, then the level card, each tapped where the game laid it out.
    const start = await waitHud(page, (h) => h.start, 'no START button');
    await page.touchscreen.tap(start.start.cx, start.start.cy);
    const card = await waitHud(page, (h) => !h.start && (h.levelCard || h.pause), 'START did not leave the start screen');
    if (card.levelCard) await page.touchscreen.tap(card.levelCard.cx, card.levelCard.cy);
    await waitHud(page, (h) => !h.start && !h.levelCard && h.pause, 'no HUD in play');
    // A thumb low in the middle swings the stick one way and the other, a few frames a step.
    const at = {x: kPhone.width / 2, y: kPhone.height * 0.85};
    await page.touchscreen.touchStart(at.x, at.y);
    for (const dx of [10, 20, 30, 40, 30, 10, -10, -30, -40, -20, 0]) {
      await page.touchscreen.touchMove(at.x + dx, at.y - Math.abs(dx) / 2);
      await waitFrames(page, 4);
    }
    await page.touchscreen.touchEnd();
    await waitFrames(page, 30);
    // The phone turns a little wider mid-run (the page's size changes; layout follows), and the
    // thumb steers again where the stick now is.
    await page.setViewport({...kPhone, width: 412, height: 732});
    await waitFrames(page, 20);
    const wider = {x: 412 / 2, y: 732 * 0.85};
    await page.touchscreen.touchStart(wider.x, wider.y);
    for (const dx of [15, 30, 15, -15]) {
      await page.touchscreen.touchMove(wider.x + dx, wider.y);
      await waitFrames(page, 4);
    }
    await page.touchscreen.touchEnd();
    await waitFrames(page, 20);
    const saved = await page.evaluate(() => window.sirenSaveReplay());
    if (!saved.ok) fail(`${name}: the page did not save the replay: ${saved.message}`);
    const file = path.join(folder, 'siren-dash-session.replay');
    for (let tries = 0; tries < 400 && !(fs.existsSync(file) && fs.statSync(file).size === saved.bytes); ++tries)
      await new Promise((done) => setTimeout(done, 25));
    if (!fs.existsSync(file)) fail(`${name}: the replay was not downloaded`);
    await page.close();
    if (!/"state_hash":"[0-9a-f]+"/.test(saved.line)) fail(`${name}: no state hash in the page's line: ${saved.line}`);
    const wasm = replay(name, 'node', ['--no-experimental-fetch', wasmGame, '--replay', file], path.join(folder, 'wasm.log'));
    if (wasm.line !== saved.line)
      fail(`${name}: the replay played differently: the page ended on ${saved.line}, the replay on ${wasm.line}`);
    if (!/, [1-9][0-9]* screen changes?$/.test(wasm.told)) fail(`${name}: the page's resize is not on the tape: ${wasm.told}`);
    const desktop = replay(name, desktopGame, ['--replay', file], path.join(folder, 'desktop.log'));
    if (!desktop.log.includes('recorded by the browser build'))
      fail(`${name}: the desktop game did not say the replay is the browser's: ${desktop.log}`);
    const median = Number((wasm.told.match(/([0-9.]+) ms a frame as the median/) || [])[1]);
    return {line: saved.line, bytes: saved.bytes, tape: wasm.told, medianFrameMs: median,
            desktopLine: desktop.line, desktopSame: desktop.line === saved.line};
  } finally {
    await browser.close();
  }
}

(async () => {
  const figures = {};
  try {
    figures.at60 = await session(0, 21);
    figures.at120 = await session(120, 21);
  } catch (e) {
    fail(e.stack || String(e));
  }
  const [slow, fast] = [figures.at60.medianFrameMs, figures.at120.medianFrameMs];
  if (!(slow > 0 && fast > 0)) fail('no frame times in the replays: ' + JSON.stringify(figures));
  // A loaded machine makes frames late, never early: the 120 a second ones stay clearly shorter.
  if (!(fast < slow * 0.8)) fail(`the taped frame times do not follow the rate: ${JSON.stringify(figures)}`);
  console.log(JSON.stringify(figures));
})();
