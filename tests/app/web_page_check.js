// The browser game in headless Chromium, as a phone: without WebGL 2 the page says so; with it the
// page fills phone, tablet and turned screens with nothing stretched, plays from a tap on START, and starts again with the network off on a second visit; a
// bomb or a crash buzzes through navigator.vibrate only while the vibration setting is on;
// the HUD's corner buttons lie inside faked safe-area insets and pause opens at its reported
// centre; a second finger taps pause while the first keeps the stick;
// a finger on the canvas holds the stick and steers it, F toggles fullscreen,
// the built-in driver plays level 1, a refused copy to IndexedDB is logged and play goes on, a
// hidden page pauses, and the saves are still there on the next visit, which (in a Japanese
// browser) fetches the Chinese and Japanese font; progress exported from one profile comes back in
// a fresh one through the Progress button. Screenshots go to OUTDIR; the figures are printed as JSON.
//   node web_page_check.js URL OUTDIR [SITE]
// SITE is the folder URL serves, when the check may change it: then a new build is put there and
// must replace the offline copy.
// puppeteer-core comes from NODE_PATH; the browser is Debian's chromium (CHROMIUM overrides).
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launchChromium} = require('./web_browser');
const {hudInPage} = require('./web_hud');

const [url, outDir, site] = process.argv.slice(2);
const kRepo = path.join(__dirname, '../..');
if (!url || !outDir) {
  console.error('usage: node web_page_check.js URL OUTDIR [SITE]');
  process.exit(2);
}
const kPhone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false};
const kMinColours = 200;
const kTimeout = 60000;
const log = [];

function fail(why) {
  console.error('web page check: ' + why);
  console.error('page console (last lines):\n  ' + log.slice(-30).join('\n  '));
  process.exit(1);
}

async function openPage(browser, query, languages, viewport, offline, prepare) {
  const page = await browser.newPage();
  if (languages) await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, 'languages', {get: () => l}), languages);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  if (offline) await page.setOfflineMode(true);  // the DevTools protocol's network switch
  await page.emulate({
    viewport: viewport || kPhone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url + query, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});
  return page;
}

// Frames are counted by the game; waiting on them, not on the clock, keeps the check steady.
async function waitFrames(page, n) {
  const target = (await page.evaluate(() => Module.sirenFrames)) + n;
  await page.waitForFunction((t) => Module.sirenFrames >= t, {timeout: kTimeout, polling: 'raf'}, target);
}

// The screenshot decoded in the page itself: distinct colours, and the mean brightness of a box.
async function examine(page, png, box) {
  return page.evaluate(async (b64, box) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    let sum = 0, count = 0;
    if (box) {
      const s = c.width / window.innerWidth;
      for (let y = Math.round(box.y0 * s); y < Math.round(box.y1 * s); ++y)
        for (let x = Math.round(box.x0 * s); x < Math.round(box.x1 * s); ++x) {
          const i = (y * c.width + x) * 4;
          sum += d[i] + d[i + 1] + d[i + 2];
          ++count;
        }
    }
    let hash = 0;
    for (let i = 0; i < d.length; ++i) hash = (Math.imul(hash, 31) + d[i]) | 0;
    return {width: c.width, height: c.height, colours: colours.size, brightness: count ? sum / count / 3 : 0, pixels: hash};
  }, Buffer.from(png).toString('base64'), box || null);
}

async function shoot(page, name, box) {
  const file = path.join(outDir, name);
  const png = await page.screenshot({path: file, type: 'png'});
  return {file, ...(await examine(page, png, box))};
}

function launch(profile, extra) {
  return launchChromium(profile, 20 * kTimeout, extra);  // a wait in the page (the driver playing to a buzz) may take minutes
}

// Screens the page must fill: phones, a tablet, and the 9:16 shape the layouts were made for.
const kShapes = [
  {name: 'phone-390x844', viewport: {...kPhone}},
  {name: 'phone-412x915', viewport: {...kPhone, width: 412, height: 915, deviceScaleFactor: 2.625}},
  {name: 'tablet-768x1024', viewport: {...kPhone, width: 768, height: 1024, deviceScaleFactor: 2}},
  {name: 'reference-360x640', viewport: {...kPhone, width: 360, height: 640, deviceScaleFactor: 3}},
];

// Finds pictures in a screenshot, in the page itself. Colours are the house palette: the green
// START button, the orange round buttons, the red player car.
async function measure(page, png, probes) {
  return page.evaluate(async (b64, probes) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const w = c.width, h = c.height, d = g.getImageData(0, 0, w, h).data;
    const css = w / window.innerWidth;
    const at = (x, y) => (y * w + x) * 4;
    const green = (i) => d[i + 1] > 170 && d[i] < 130 && d[i + 2] < 140;
    const orange = (i) => d[i] > 200 && d[i + 1] > 110 && d[i + 1] < 190 && d[i + 2] < 90;
    const blue = (i) => d[i + 2] > 180 && d[i] < 110 && d[i + 1] > 100 && d[i + 1] < 190;
    const red = (i) => d[i] > 180 && d[i + 1] < 100 && d[i + 2] < 100;
    // The bounding box and centroid of the pixels of a colour inside a box (fractions of the picture).
    function blob(test, fx0, fy0, fx1, fy1) {
      let n = 0, sx = 0, sy = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
      for (let y = Math.floor(fy0 * h); y < Math.floor(fy1 * h); ++y)
        for (let x = Math.floor(fx0 * w); x < Math.floor(fx1 * w); ++x)
          if (test(at(x, y))) {
            ++n, sx += x, sy += y;
            x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
          }
      return n ? {n, cx: sx / n / css, cy: sy / n / css, x0: x0 / css, y0: y0 / css, x1: (x1 + 1) / css, y1: (y1 + 1) / css,
                  widthPx: x1 - x0 + 1} : null;
    }
    // A round picture's roundness from its second moments (sub-pixel): the whole button as drawn
    // over the flat backdrop, flood-filled from its centre.
    function roundness(seed) {
      if (!seed) return null;
      const bg = [d[at(2, Math.floor(h / 2))], d[at(2, Math.floor(h / 2)) + 1], d[at(2, Math.floor(h / 2)) + 2]];
      const differs = (i) => Math.abs(d[i] - bg[0]) + Math.abs(d[i + 1] - bg[1]) + Math.abs(d[i + 2] - bg[2]) > 40;
      const sx0 = Math.round(seed.cx * css), sy0 = Math.round(seed.cy * css);
      const seen = new Uint8Array(w * h), stack = [sy0 * w + sx0];
      let n = 0, mx = 0, my = 0, mxx = 0, myy = 0;
      seen[sy0 * w + sx0] = 1;
      while (stack.length) {
        const p = stack.pop(), x = p % w, y = (p - x) / w;
        ++n, mx += x, my += y, mxx += x * x, myy += y * y;
        for (const q of [p - 1, p + 1, p - w, p + w]) {
          if (q < 0 || q >= w * h || seen[q] || Math.abs((q % w) - x) > 1) continue;
          seen[q] = 1;
          if (differs(q * 4)) stack.push(q);
        }
        if (n > w * h / 8) return null;  // leaked into the background: not a picture on a backdrop
      }
      const vx = mxx / n - (mx / n) ** 2, vy = myy / n - (my / n) ** 2;
      return {pixels: n, ratio: Math.sqrt(vx / vy)};
    }
    // START: the longest green run down the lower half of the middle column.
    let best = null;
    for (let y = h >> 1, run = 0; y <= h; ++y) {
      if (y < h && green(at(Math.floor(w / 2), y))) { ++run; continue; }
      if (run && (!best || run > best.run)) best = {run, y: (y - run / 2) / css};
      run = 0;
    }
    const shop = blob(orange, 0, 0.75, 0.5, 1);
    // Runs of a colour down one column (x in CSS pixels), top and bottom in CSS pixels.
    const colours = {green, orange, blue, red};
    const runs = (probes || []).map(({x, colour}) => {
      const px = Math.round(x * css), found = [];
      for (let y = 0, run = 0; y <= h; ++y) {
        if (y < h && colours[colour](at(px, y))) { ++run; continue; }
        if (run > 2) found.push({top: (y - run) / css, bottom: y / css});
        run = 0;
      }
      return found;
    });
    return {
      runs,
      width: w, height: h,
      start: best && {x: window.innerWidth / 2, y: best.y},
      shop: shop && {x: shop.cx, y: shop.cy, round: roundness(shop)},
      pause: blob(orange, 0.6, 0, 1, 0.1),
      home: blob(blue, 0, 0, 0.4, 0.1),
      car: blob(red, 0.3, 0.505, 0.7, 0.6),
      edges: [[0, 0], [w - 1, 0], [0, h - 1], [w - 1, h - 1], [0, h >> 1], [w - 1, h >> 1]].map(([x, y]) =>
        d[at(x, y)] + d[at(x, y) + 1] + d[at(x, y) + 2]),
    };
  }, Buffer.from(png).toString('base64'), probes || null);
}

async function tapStart(page, name) {
  const screen = await measure(page, await page.screenshot({path: path.join(outDir, name + '-start.png'), type: 'png'}));
  if (!screen.start) fail(`${name}: no START button on the start screen`);
  await page.touchscreen.tap(screen.start.x, screen.start.y);
  // The car picture flies off, the run begins: the start screen gone, the HUD up and the car
  // upright on the ground in the middle of the view (below the level card), before any steering.
  let play = null;
  for (let tries = 0; tries < 40; ++tries) {
    await waitFrames(page, 6);
    const png = await page.screenshot({type: 'png'});
    play = await measure(page, png);
    if (!play.start && play.car && play.pause && play.home) {
      fs.writeFileSync(path.join(outDir, name + '-play.png'), png);
      return {screen, play};
    }
  }
  fail(`${name}: a tap on START did not start play (no HUD, or no car in the middle of the view): ` +
       JSON.stringify({start: play.start, car: play.car, pause: play.pause, home: play.home}));
}

async function hud(page) {
  return page.evaluate(hudInPage);
}

// Polls the game's layout each few frames until TEST holds; fails with WHAT after many frames.
async function waitHud(page, test, what) {
  for (let tries = 0; tries < 200; ++tries) {
    const h = await hud(page);
    if (test(h)) return h;
    await waitFrames(page, 3);
  }
  fail(what + ': ' + JSON.stringify(await hud(page)));
}

// From the start screen into play: START tapped where the game laid it out, then the level card
// tapped away; play runs once the HUD is up with neither on screen.
async function playFromStart(page, name) {
  const start = await waitHud(page, (h) => h.start, `${name}: no START button`);
  await page.touchscreen.tap(start.start.cx, start.start.cy);
  const card = await waitHud(page, (h) => !h.start && (h.levelCard || h.pause), `${name}: START did not leave the start screen`);
  if (card.levelCard) await page.touchscreen.tap(card.levelCard.cx, card.levelCard.cy);
  return waitHud(page, (h) => !h.start && !h.levelCard && h.pause && h.home, `${name}: no HUD in play`);
}

// A notch and a home bar faked through CSS: the HUD's corner buttons lie inside the safe area, and
// the pause button, tapped at the centre the game reports, opens the pause panel.
async function checkSafeArea(browser) {
  const insets = {top: 47, right: 14, bottom: 34, left: 22};
  const fake = `document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = '#safe-area { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }';
    document.head.appendChild(style);
  });`;
  const page = await openPage(browser, '?seed=7', null, null, false, fake);
  const play = await playFromStart(page, 'safe area');
  const box = {x0: insets.left, y0: insets.top, x1: kPhone.width - insets.right, y1: kPhone.height - insets.bottom};
  for (const name of ['pause', 'home']) {
    const r = play[name];
    if (r.x0 < box.x0 - 0.5 || r.y0 < box.y0 - 0.5 || r.x1 > box.x1 + 0.5 || r.y1 > box.y1 + 0.5)
      fail(`safe area: the ${name} button ${JSON.stringify(r)} is outside the safe area ${JSON.stringify(box)}`);
  }
  await page.screenshot({path: path.join(outDir, 'safe-area.png'), type: 'png'});
  await page.touchscreen.tap(play.pause.cx, play.pause.cy);
  await waitHud(page, (h) => h.pausePanel, 'safe area: a tap at the pause button\'s centre opened no pause panel');
  await page.close();
  const round = (r) => [r.x0, r.y0, r.x1, r.y1].map((v) => +v.toFixed(1));
  return {insets, pause: round(play.pause), home: round(play.home)};
}

// Two hands: the thumb holds the stick while a finger of the other hand taps pause (two touch
// points through the DevTools protocol); the pause panel opens and the thumb still holds the stick.
async function checkTwoHands(browser) {
  const page = await openPage(browser, '?seed=7');
  const play = await playFromStart(page, 'two hands');
  const touch = await page.target().createCDPSession();
  const send = (type, touchPoints) => touch.send('Input.dispatchTouchEvent', {type, touchPoints});
  const thumb = {x: kPhone.width / 2, y: kPhone.height * 0.7, id: 0};
  const index = {x: play.pause.cx, y: play.pause.cy, id: 1};
  await send('touchStart', [thumb]);
  await send('touchMove', [{...thumb, x: thumb.x + 40}]);
  await waitFrames(page, 2);
  const heldBefore = await page.evaluate(() => Module.sirenStickHeld === true);
  await send('touchStart', [{...thumb, x: thumb.x + 40}, index]);
  await waitFrames(page, 2);
  await send('touchEnd', [index]);  // the index lifts, the thumb stays
  const paused = await waitHud(page, (h) => h.pausePanel, 'two hands: the second finger\'s tap on pause opened no pause panel');
  const heldAfter = await page.evaluate(() => Module.sirenStickHeld === true);
  await send('touchEnd', []);
  await waitFrames(page, 2);
  const released = await page.evaluate(() => Module.sirenStickHeld !== true);
  await page.close();
  const result = {heldBefore, pausePanel: paused.pausePanel !== null, heldAfter, released};
  if (!heldBefore || !heldAfter || !released) fail('two hands: the thumb did not keep the stick: ' + JSON.stringify(result));
  return result;
}

// A tab that waits for another to close starts by itself once that one is gone, as after a reload
// that outruns the old page's going.
async function checkTabHandOver(browser) {
  const first = await openPage(browser, '?seed=7');
  const waiting = await browser.newPage();
  await waiting.goto(url + '?seed=7', {waitUntil: 'load'});
  await waiting.waitForFunction(
      () => document.getElementById('status').textContent.includes('already running in another tab'), {timeout: kTimeout});
  await first.close();
  await waiting.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});
  await waiting.close();
  return 'the waiting tab started once the first closed';
}

// Menus by keys in the page as on the desktop: Tab shows the focus on START, Enter presses it; in
// play Escape pauses, and a second Escape closes the pause panel again.
async function checkMenuKeys(browser) {
  const page = await openPage(browser, '?seed=7');
  await waitHud(page, (h) => h.start, 'menu keys: no START button');
  await page.keyboard.press('Tab');
  await waitFrames(page, 2);
  await page.keyboard.press('Enter');
  const card = await waitHud(page, (h) => !h.start && (h.levelCard || h.pause), 'menu keys: Tab and Enter did not press START');
  if (card.levelCard) await page.touchscreen.tap(card.levelCard.cx, card.levelCard.cy);
  await waitHud(page, (h) => !h.levelCard && h.pause, 'menu keys: no HUD in play');
  await page.keyboard.press('Escape');
  await waitHud(page, (h) => h.pausePanel, 'menu keys: Escape did not pause');
  await page.keyboard.press('Escape');
  await waitHud(page, (h) => !h.pausePanel, 'menu keys: a second Escape did not close the pause panel');
  await page.close();
  return 'Tab and Enter start, Escape pauses and closes the pause';
}

// The canvas covers the page at the device's pixels, with no band of the page's own colour.
async function expectFills(page, name, shot) {
  const fit = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return {rect: [r.left, r.top, r.width, r.height], pixels: [c.width, c.height], page: [innerWidth, innerHeight],
            dpr: devicePixelRatio};
  });
  const [left, top, width, height] = fit.rect;
  if (left !== 0 || top !== 0 || Math.abs(width - fit.page[0]) > 0.5 || Math.abs(height - fit.page[1]) > 0.5)
    fail(`${name}: the canvas does not cover the page: ${JSON.stringify(fit)}`);
  if (Math.abs(fit.pixels[0] - fit.page[0] * fit.dpr) > 1 || Math.abs(fit.pixels[1] - fit.page[1] * fit.dpr) > 1)
    fail(`${name}: the canvas is not at the device's pixels: ${JSON.stringify(fit)}`);
  if (shot.edges.some((e) => e < 30)) fail(`${name}: a black band at an edge: ${JSON.stringify(shot.edges)}`);
  return fit;
}

// Each screen shape: filled, the round SHOP button as round as on the 9:16 screen, START plays,
// and the visible ground is as wide as the screen's shape (measured in car widths).
async function checkShapes(browser) {
  const results = {};
  for (const shape of kShapes) {
    const page = await openPage(browser, '?seed=7', null, shape.viewport);
    await waitFrames(page, 180);
    const {screen, play} = await tapStart(page, shape.name);
    await expectFills(page, shape.name, screen);
    await expectFills(page, shape.name, play);
    if (!screen.shop || !screen.shop.round) fail(`${shape.name}: no SHOP button to measure`);
    results[shape.name] = {round: +screen.shop.round.ratio.toFixed(4), groundInCarWidths: +(play.width / play.car.widthPx).toFixed(2),
                           aspect: +(shape.viewport.width / shape.viewport.height).toFixed(4)};
    await page.close();
  }
  const reference = results['reference-360x640'];
  for (const [name, r] of Object.entries(results))
    if (Math.abs(r.round / reference.round - 1) > 0.01)
      fail(`${name}: the round SHOP button is stretched: ${JSON.stringify(results)}`);
  // A wider screen sees more ground sideways, in proportion to its width over its height.
  for (const [name, r] of Object.entries(results)) {
    const want = reference.groundInCarWidths * r.aspect / reference.aspect;
    if (Math.abs(r.groundInCarWidths / want - 1) > 0.06) fail(`${name}: the view is not as wide as the screen: ${JSON.stringify(results)}`);
  }
  if (!(results['tablet-768x1024'].groundInCarWidths > reference.groundInCarWidths * 1.2))
    fail('a 3:4 tablet does not see more ground sideways than 9:16: ' + JSON.stringify(results));
  return results;
}

// A phone turned on its side mid-game: the canvas follows, still unstretched and with no band.
async function checkRotation(browser) {
  const upright = {...kShapes[1].viewport};
  const page = await openPage(browser, '?seed=7', null, upright);
  await waitFrames(page, 180);
  const before = await measure(page, await page.screenshot({type: 'png'}));
  await page.setViewport({...upright, width: upright.height, height: upright.width, isLandscape: true});
  await waitFrames(page, 30);
  const turned = await measure(page, await page.screenshot({path: path.join(outDir, 'turned.png'), type: 'png'}));
  const fit = await expectFills(page, 'turned', turned);
  if (!turned.shop || !turned.shop.round || !before.shop.round) fail('turned: no SHOP button to measure');
  if (Math.abs(turned.shop.round.ratio / before.shop.round.ratio - 1) > 0.01)
    fail(`turned: the round SHOP button is stretched: ${before.shop.round.ratio} upright, ${turned.shop.round.ratio} turned`);
  await page.close();
  return {canvas: fit.pixels, round: +turned.shop.round.ratio.toFixed(4)};
}

// The first visit leaves an offline copy; the second, with the network off, still plays.
async function checkOffline(browser) {
  let page = await openPage(browser, '?seed=7');
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return reg && reg.active && reg.active.state === 'activated' && (await caches.keys()).some((k) => k.startsWith('siren-dash-'));
  }, {timeout: kTimeout, polling: 200});
  const caches = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('siren-dash-')));
  const persisted = await page.evaluate(() => navigator.storage.persisted());
  await page.close();
  page = await openPage(browser, '?seed=7', null, null, true);
  await waitFrames(page, 180);
  const {play} = await tapStart(page, 'offline');
  const online = await page.evaluate(() => navigator.onLine);
  await page.close();
  if (caches.length !== 1) fail('offline: not exactly one build in the cache: ' + JSON.stringify(caches));
  if (online) fail('offline: the network was still on');
  return {cache: caches[0], persistedAsked: typeof persisted === 'boolean', carInView: play.car !== null};
}

// Writes (or with null, removes) save files as the game keeps them, and waits until they are stored.
async function putSaves(page, files) {
  await page.evaluate((files) => {
    for (const [name, text] of Object.entries(files)) {
      if (text === null) FS.unlink('/saves/' + name);
      else FS.writeFile('/saves/' + name, text);
    }
    return new Promise((done) => FS.syncfs(false, done));
  }, files);
}

// The built-in driver plays until a bomb or a crash buzzes; with the setting off, the same seeded
// run the same length buzzes never. It plays level 60, past the tutorial, where the chasers are
// many and the first crash comes within seconds rather than minutes of the first levels.
async function checkVibration(browser) {
  const stub = () => Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true, value: (pattern) => { (window.sirenBuzzes = window.sirenBuzzes || []).push(pattern); return true; },
  });
  const hardLevel = {'LocalLevel.json': '{"level":60,"levelType":0,"nextType":1}\n', 'Lead.json': '{"islead":false}\n'};
  // Saves are written from a page left on the start screen, so no running game writes over them.
  const prepareSaves = async (files) => {
    const idle = await openPage(browser, '?seed=9');
    await putSaves(idle, files);
    await idle.close();
  };
  await prepareSaves(hardLevel);
  let page = await openPage(browser, '?bot&seed=9', null, null, false, stub);
  await page.waitForFunction(() => (window.sirenBuzzes || []).length > 0, {timeout: 900000, polling: 'raf'});
  const at = await page.evaluate(() => Module.sirenFrames);
  const buzz = await page.evaluate(() => window.sirenBuzzes[0]);
  // The vibration setting off, as the start screen's toggle saves it.
  await page.close();
  await prepareSaves({...hardLevel, 'SoundAndMusic.json': JSON.stringify({Sound: true, Shake: false}) + '\n'});
  page = await openPage(browser, '?bot&seed=9', null, null, false, stub);
  await page.waitForFunction((t) => Module.sirenFrames >= t, {timeout: 900000, polling: 'raf'}, at + 600);
  const off = await page.evaluate(() => (window.sirenBuzzes || []).length);
  await page.close();
  await prepareSaves({'SoundAndMusic.json': null, 'LocalLevel.json': null, 'Lead.json': null});
  if (off !== 0) fail(`vibration: ${off} buzzes with the setting off`);
  return {onFirstBuzzAtFrame: at, pattern: buzz, offBuzzesIn: at + 600};
}

// Progress carried by a file: exported through the page's Progress button in one profile, then in
// a fresh profile a damaged file is refused (nothing saved) and the export imported: the page
// starts again and the coins and the level are in its saves.
async function checkProgress(profiles) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'siren-downloads-'));
  const exported = path.join(downloads, 'siren-dash-progress.json');
  const openProgress = async (page) => {
    await page.waitForSelector('#progress-open:not([hidden])', {timeout: kTimeout});
    await page.click('#progress-open');
  };
  const savedRecord = (page, name) => page.evaluate((n) => {
    try { return JSON.parse(FS.readFile('/saves/' + n, {encoding: 'utf8'})); } catch (e) { return null; }
  }, name);
  let browser = await launch(path.join(profiles, 'progress-from'), []);
  try {
    const idle = await openPage(browser, '?seed=7');
    await putSaves(idle, {'Coin.json': '{"CoinCount":4321}\n', 'LocalLevel.json': '{"level":23,"levelType":0,"nextType":1}\n'});
    await idle.close();
    const page = await openPage(browser, '?seed=7');
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await openProgress(page);
    await page.click('#progress-export');
    await page.waitForFunction(() => document.getElementById('progress-status').textContent.includes('Saved as'), {timeout: kTimeout});
    for (let tries = 0; tries < 600 && !fs.existsSync(exported); ++tries) await waitFrames(page, 1);
    if (!fs.existsSync(exported)) fail('progress: the export was not downloaded');
    await page.close();
  } finally {
    await browser.close();
  }
  const file = JSON.parse(fs.readFileSync(exported, 'utf8'));
  browser = await launch(path.join(profiles, 'progress-to'), []);
  try {
    const page = await openPage(browser, '?seed=7');
    await openProgress(page);
    const input = await page.$('#progress-file');
    const fresh = JSON.stringify(await savedRecord(page, 'Coin.json'));
    const damaged = path.join(downloads, 'damaged.json');
    fs.writeFileSync(damaged, '{"game":"siren-dash","progress":1,"records":{"Coin.json":{"CoinCount":"lots"}}}');
    await input.uploadFile(damaged);
    await page.waitForFunction(() => document.getElementById('progress-status').textContent.startsWith('Not imported'), {timeout: kTimeout});
    const refused = await page.evaluate(() => document.getElementById('progress-status').textContent);
    if (JSON.stringify(await savedRecord(page, 'Coin.json')) !== fresh) fail('progress: a refused import changed the coins');
    const restarted = page.waitForNavigation({waitUntil: 'load', timeout: kTimeout});
    await input.uploadFile(exported);
    await restarted;
    await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});
    const coins = await savedRecord(page, 'Coin.json'), level = await savedRecord(page, 'LocalLevel.json');
    await page.close();
    const result = {exportedRecords: Object.keys(file.records), refused, coins, level};
    if (!coins || coins.CoinCount !== 4321 || !level || level.level !== 23)
      fail('progress: the coins or the level did not come back: ' + JSON.stringify(result));
    return result;
  } finally {
    await browser.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
}

// A new build on the server (SITE, the served folder: its page changed and packed again) replaces
// the offline copy once no page of the old one is open, never while one is; a build whose files do
// not match its worker's digests (a deploy half done) is never cached, and the last good one stays.
async function checkNewBuild(browser, site) {
  const ours = async (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('siren-dash-')));
  const repack = () => execFileSync('python3', [path.join(kRepo, 'app/web/package_web.py'), site,
    '--icon', path.join(kRepo, 'app/siren-dash.svg'), '--worker', path.join(kRepo, 'app/web/service_worker.js')]);
  const marker = '<!-- the next build -->';
  let page = await openPage(browser, '?seed=7');
  const [old] = await ours(page);
  fs.appendFileSync(path.join(site, 'index.html'), marker + '\n');
  repack();
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForFunction(async (old) => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !reg.installing && (await caches.keys()).some((k) => k.startsWith('siren-dash-') && k !== old);
  }, {timeout: kTimeout, polling: 200}, old);
  // What the open page would fetch now: still its own build's files.
  const whileOpen = {caches: await ours(page), page: await page.evaluate(async () => (await fetch('index.html')).text())};
  await page.close();
  if (whileOpen.page.includes('the next build')) fail('new build: the open page got a file of the next build');
  page = await openPage(browser, '?seed=7');
  await page.waitForFunction(async (old) => {
    const keys = (await caches.keys()).filter((k) => k.startsWith('siren-dash-'));
    return keys.length === 1 && keys[0] !== old;
  }, {timeout: kTimeout, polling: 200}, old);
  const [next] = await ours(page);
  const nextPage = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).match('index.html')).text());
  // Half a deploy: the worker of a third build, but the script still changing under it.
  fs.appendFileSync(path.join(site, 'index.html'), '<!-- a third build -->\n');
  repack();
  fs.appendFileSync(path.join(site, 'siren-dash-web.js'), '\n// changed after packing\n');
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !reg.installing && !reg.waiting;
  }, {timeout: kTimeout, polling: 200});
  const afterHalf = await ours(page);
  await page.close();
  if (!nextPage.includes('the next build')) fail('new build: the new cache does not hold the new page');
  if (whileOpen.caches.length !== 2) fail('new build: not installed beside the old one: ' + JSON.stringify(whileOpen.caches));
  if (JSON.stringify(afterHalf) !== JSON.stringify([next])) fail('new build: a half-deployed build was cached: ' + JSON.stringify(afterHalf));
  return {old, next, halfDeployed: 'refused'};
}

// A browser without WebGL 2 gets the page's message, and the game is not even downloaded.
async function checkNoWebGl2(profile) {
  const browser = await launch(profile, ['--disable-webgl2']);
  try {
    const page = await browser.newPage();
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('no WebGL 2'), {timeout: kTimeout});
    const loaded = await page.evaluate(() => [...document.scripts].some((s) => s.src.includes('siren-dash-web')));
    if (loaded) fail('without WebGL 2 the game script was still loaded');
    return await page.evaluate(() => document.getElementById('status').textContent);
  } finally {
    await browser.close();
  }
}

(async () => {
  fs.mkdirSync(outDir, {recursive: true});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'siren-chromium-'));
  const figures = {};
  try {
    figures.noWebGl2 = await checkNoWebGl2(path.join(profile, 'no-webgl2'));
  } catch (e) {
    fail(e.stack || String(e));
  }
  const browser = await launch(path.join(profile, 'phone'), []);
  try {
    figures.shapes = await checkShapes(browser);
    figures.rotation = await checkRotation(browser);
    figures.offline = await checkOffline(browser);
    figures.safeArea = await checkSafeArea(browser);
    figures.twoHands = await checkTwoHands(browser);
    figures.menuKeys = await checkMenuKeys(browser);
    figures.tabHandOver = await checkTabHandOver(browser);
    if (site) figures.newBuild = await checkNewBuild(browser, site);
    // 1. The plain page: it draws, and a finger holds and steers the stick.
    let page = await openPage(browser, '?seed=7');
    figures.firstFrameMs = Math.round(await page.evaluate(() => Module.sirenFirstFrameMs));
    // A second tab of the same page while this one plays: it says so and loads nothing, so the
    // two never race on the saves in IndexedDB.
    const second = await browser.newPage();
    await second.goto(url + '?seed=7', {waitUntil: 'load'});
    await second.waitForFunction(
        () => document.getElementById('status').textContent.includes('already running in another tab'), {timeout: kTimeout});
    if (await second.evaluate(() => [...document.scripts].some((s) => s.src.includes('siren-dash-web'))))
      fail('a second tab loaded the game as well');
    figures.secondTab = await second.evaluate(() => document.getElementById('status').textContent);
    await second.close();
    await waitFrames(page, 180);  // the splash is over
    // The start screen's START button; then the car flies off, the level card times out and the
    // first run is in play.
    await tapStart(page, 'first');
    const started = await shoot(page, 'started.png');
    figures.started = {file: started.file, colours: started.colours};
    const at = {x: kPhone.width / 2, y: kPhone.height * 0.6};
    await page.touchscreen.touchStart(at.x, at.y);
    for (let dx = 10; dx <= 60; dx += 10) {
      await page.touchscreen.touchMove(at.x + dx, at.y);
      await waitFrames(page, 1);
    }
    await waitFrames(page, 2);
    const heldNow = await page.evaluate(() => Module.sirenStickHeld === true);
    const held = await shoot(page, 'stick-held.png');
    await page.touchscreen.touchEnd();
    await waitFrames(page, 2);
    const releasedNow = await page.evaluate(() => Module.sirenStickHeld === true);
    figures.stick = {heldWhileTouching: heldNow, heldAfterLift: releasedNow, colours: held.colours};
    if (!heldNow) fail('a finger off the widgets did not hold the stick: ' + JSON.stringify(figures.stick));
    if (releasedNow) fail('the stick stayed held after the finger lifted: ' + JSON.stringify(figures.stick));
    figures.canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {pixels: [c.width, c.height], css: [c.clientWidth, c.clientHeight]};
    });
    if (figures.canvas.pixels[0] !== kPhone.width * kPhone.deviceScaleFactor)
      fail('the canvas does not follow the device pixel ratio: ' + JSON.stringify(figures.canvas));
    // F asks for fullscreen and F again leaves it.
    await page.keyboard.press('KeyF');
    await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'canvas', {timeout: kTimeout});
    await page.keyboard.press('KeyF');
    await page.waitForFunction(() => document.fullscreenElement === null, {timeout: kTimeout});
    figures.fullscreen = 'on and off with F';
    await page.close();

    // 2. The built-in driver plays level 1, a finger steering beside it; the saves reach IndexedDB.
    page = await openPage(browser, '?bot&seed=7');
    await waitFrames(page, 420);
    await page.touchscreen.touchStart(at.x, at.y);
    await page.touchscreen.touchMove(at.x - 40, at.y - 20);
    await waitFrames(page, 20);
    const play = await shoot(page, 'level1-play.png');
    await page.touchscreen.touchEnd();
    figures.play = {file: play.file, size: [play.width, play.height], colours: play.colours};
    if (play.colours < kMinColours) fail(`the picture of play has only ${play.colours} colours`);
    await page.waitForFunction(() => Module.sirenSavesSynced >= 1, {timeout: kTimeout});
    const saved = await page.evaluate(() => FS.readdir('/saves').filter((n) => n.endsWith('.json')).sort());
    // Storage that refuses (a full quota): the failure is logged and play goes on.
    await page.evaluate(() => {
      FS.syncfs = (populate, done) => done(new Error('QuotaExceededError'));
    });
    await page.waitForFunction(
        () => FS.readFile('/tmp/siren-dash.log', {encoding: 'utf8'}).includes('cannot copy the saves'), {timeout: kTimeout});
    await waitFrames(page, 30);
    figures.failedSync = 'logged, play went on';
    // The page hidden (a call comes in): the game pauses, and its picture stands still.
    const moving = [(await shoot(page, 'moving-1.png')).pixels, (await waitFrames(page, 30), await shoot(page, 'moving-2.png')).pixels];
    // Between runs (the car just crashed) there is nothing to pause; the driver starts the next
    // run at once, so the page is hidden again, up to three times.
    let still = false;
    for (let attempt = 0; attempt < 3 && !still; ++attempt) {
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', {value: true, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await waitFrames(page, 5);
      const first = (await shoot(page, 'paused-1.png')).pixels;
      await waitFrames(page, 30);
      still = first === (await shoot(page, 'paused-2.png')).pixels;
      if (!still) await waitFrames(page, 60);
    }
    figures.hidden = {movingWhilePlayed: moving[0] !== moving[1], stillWhenHidden: still};
    if (!figures.hidden.movingWhilePlayed) fail('the picture stood still in play');
    if (!still) fail('the game went on while the page was hidden');
    await page.close();

    // 3. A new visit reads them back from IndexedDB before its first frame. This browser speaks
    // Japanese: the page fetches the Chinese and Japanese font, which the first download left out.
    page = await openPage(browser, '?seed=8', ['ja-JP', 'ja']);
    const reloaded = await page.evaluate(() => FS.readdir('/saves').filter((n) => n.endsWith('.json')).sort());
    figures.saves = {saved, reloaded};
    if (saved.length === 0) fail('the driver left no saves');
    for (const name of saved)
      if (!reloaded.includes(name)) fail(`${name} was not in IndexedDB on the next visit: ${JSON.stringify(figures.saves)}`);
    await page.waitForFunction(
        () => FS.readFile('/tmp/siren-dash.log', {encoding: 'utf8'}).includes('added /fonts/wqy-microhei.ttc'), {timeout: kTimeout});
    figures.lazyFont = 'fetched for a Japanese browser';
    // From the start screen to the shop: its SHOP button.
    await waitFrames(page, 180);
    const shopButton = (await measure(page, await page.screenshot({type: 'png'}))).shop;
    if (!shopButton) fail('no SHOP button on the start screen');
    const startScreen = (await shoot(page, 'start-ja.png')).pixels;
    await page.touchscreen.tap(shopButton.x, shopButton.y);
    await waitFrames(page, 60);
    const shop = await shoot(page, 'shop-ja.png');
    figures.shop = {file: shop.file, colours: shop.colours};
    if (shop.pixels === startScreen) fail('a tap on SHOP left the start screen as it was');
    if (shop.colours < kMinColours) fail(`the shop has only ${shop.colours} colours`);
    await page.close();
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await browser.close();
  }
  try {
    figures.progress = await checkProgress(profile);
  } catch (e) {
    fail(e.stack || String(e));
  }
  // A profile of its own: the vibration setting it turns off stays there.
  const buzzing = await launch(path.join(profile, 'vibration'), []);
  try {
    figures.vibration = await checkVibration(buzzing);
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await buzzing.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(JSON.stringify(figures));
})();
