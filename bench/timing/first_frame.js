// Start to first frame of the browser game in headless Chromium: the page opened RUNS times, each
// in a fresh profile-less context with the cache off, as a phone. The game notes when its first
// picture was on screen, in ms since navigation start; prints {"runs":[...],"median_ms":..}.
//   node first_frame.js URL [RUNS]
'use strict';
const puppeteer = require('puppeteer-core');

const [url, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
if (!url || !(runs > 0)) {
  console.error('usage: node first_frame.js URL [RUNS]');
  process.exit(2);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--no-first-run'],
  });
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.emulate({
        viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
      });
      await page.goto(url + '?seed=' + (i + 1), {waitUntil: 'load'});
      await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: 60000});
      times.push(Math.round(await page.evaluate(() => Module.sirenFirstFrameMs)));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  const sorted = [...times].sort((a, b) => a - b);
  console.log(JSON.stringify({runs: times, median_ms: sorted[Math.floor(sorted.length / 2)]}));
})().catch((e) => {
  console.error('first_frame: ' + (e.stack || e));
  process.exit(1);
});
