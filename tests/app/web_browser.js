// Headless Chromium as the page checks run it: Debian's chromium (CHROMIUM overrides) driven by
// puppeteer-core from NODE_PATH, drawing WebGL 2 in software, with a profile folder of its own.
'use strict';
const puppeteer = require('puppeteer-core');

// PROTOCOLTIMEOUT bounds one call into the page (a wait inside it may take minutes); EXTRA are
// more switches for the browser.
function launchChromium(profile, protocolTimeout, extra = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    protocolTimeout,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--no-first-run',
           ...extra],
  });
}
module.exports = {launchChromium};
