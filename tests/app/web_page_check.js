// The browser game in headless Chromium, as a phone: without WebGL 2 the page says so; with it the
// page loads and draws, a finger on the canvas holds the stick and steers it, F toggles fullscreen,
// the built-in driver plays level 1, a refused copy to IndexedDB is logged and play goes on, a
// hidden page pauses, and the saves are still there on the next visit, which (in a Japanese
// browser) fetches the Chinese and Japanese font. Screenshots go to OUTDIR; the figures are printed as JSON.
//   node web_page_check.js URL OUTDIR
// puppeteer-core comes from NODE_PATH; the browser is Debian's chromium (CHROMIUM overrides).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node web_page_check.js URL OUTDIR');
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

async function openPage(browser, query, languages) {
  const page = await browser.newPage();
  if (languages) await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, 'languages', {get: () => l}), languages);
  await page.emulate({
    viewport: kPhone,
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
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--no-first-run',
           ...extra],
  });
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
    // The start screen's START button, where the 540 x 960 layout puts it in the letterboxed view;
    // then the car flies off, the level card times out and the first run is in play.
    const start = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const vw = Math.min(r.width, r.height * 9 / 16), vh = vw * 16 / 9;
      return {x: r.left + (r.width - vw) / 2 + vw * 0.5, y: r.top + (r.height - vh) / 2 + vh * (707 / 960)};
    });
    await page.touchscreen.tap(start.x, start.y);
    await waitFrames(page, 420);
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
    // From the start screen to the shop: its SHOP button, where the 540 x 960 layout puts it.
    await waitFrames(page, 180);
    const shopButton = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const vw = Math.min(r.width, r.height * 9 / 16), vh = vw * 16 / 9;
      return {x: r.left + (r.width - vw) / 2 + vw * (100 / 540), y: r.top + (r.height - vh) / 2 + vh * (830 / 960)};
    });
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
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(JSON.stringify(figures));
})();
