// The browser game in a second engine, WebKitGTK (Debian's webkit2gtk-driver and its MiniBrowser,
// on the X display it is given): the page loads, draws its first frame, and a tap on START (where
// the game reports it laid the button out) plays: the HUD comes up with the start screen gone.
// Spoken to through WebDriver over plain HTTP. Prints the figures as JSON.
//   node web_webkit_check.js URL
// WEBKIT_DRIVER and WEBKIT_BROWSER override the driver and the browser programs.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const {hudInPage} = require('./web_hud');

const [url] = process.argv.slice(2);
if (!url) {
  console.error('usage: node web_webkit_check.js URL');
  process.exit(2);
}
const kTimeoutMs = 60000;
const kPhone = {width: 390, height: 844};
let driver = null;

function fail(why) {
  console.error('webkit check: ' + why);
  if (driver) driver.kill();
  process.exit(1);
}

function miniBrowser() {
  if (process.env.WEBKIT_BROWSER) return process.env.WEBKIT_BROWSER;
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib'])
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0']) {
      const p = `${lib}/${api}/MiniBrowser`;
      if (fs.existsSync(p)) return p;
    }
  fail('no MiniBrowser from webkit2gtk-driver');
}

function freePort() {
  return new Promise((done, failed) => {
    const server = net.createServer();
    server.once('error', failed);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => done(port));
    });
  });
}

(async () => {
  const port = await freePort();
  driver = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe']});
  let driverErrors = '';
  driver.stderr.on('data', (d) => { driverErrors += d; });
  driver.on('exit', (code) => { if (code) fail(`WebKitWebDriver ended with ${code}: ${driverErrors}`); });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const r = await fetch(base + where, {method, headers: {'Content-Type': 'application/json'},
                                         body: body === undefined ? undefined : JSON.stringify(body)});
    const answer = await r.json();
    if (answer.value && answer.value.error) throw new Error(`${where}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  // The driver is up once it answers its status.
  const started = Date.now();
  for (;;) {
    try {
      if ((await call('GET', '/status')).ready) break;
    } catch (e) {
      if (Date.now() - started > kTimeoutMs) fail('WebKitWebDriver did not start: ' + e.message + ' ' + driverErrors);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  let session = null;
  try {
    const created = await call('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']}}}});
    session = `/session/${created.sessionId}`;
    const run = (script) => call('POST', `${session}/execute/sync`, {script, args: []});
    // Polls an expression of the page until it is true; the page's own frames pace it.
    const until = async (expression, what) => {
      const since = Date.now();
      for (;;) {
        const value = await run(`return (function () { try { return ${expression}; } catch (e) { return null; } })()`);
        if (value) return value;
        if (Date.now() - since > kTimeoutMs) fail(what);
        await run('return new Promise(function (done) { requestAnimationFrame(function () { done(true); }); })');
      }
    };
    await call('POST', `${session}/window/rect`, kPhone);
    await call('POST', `${session}/url`, {url: url + '?seed=7'});
    const firstFrameMs = await until('window.Module && Module.sirenFirstFrameMs', 'no first frame');
    const frames = await run('return Module.sirenFrames');
    await until(`Module.sirenFrames >= ${frames + 30}`, 'the frames stopped after the first');
    const hud = `(${hudInPage.toString()})()`;
    const screen = await until(`${hud}.start && ${hud}`, 'no START button on the start screen');
    const tap = (at) => call('POST', `${session}/actions`, {actions: [{
      type: 'pointer', id: 'finger', parameters: {pointerType: 'mouse'},
      actions: [{type: 'pointerMove', x: Math.round(at.cx), y: Math.round(at.cy), origin: 'viewport'},
                {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]}]});
    await tap(screen.start);
    const left = await until(`(function (h) { return !h.start && (h.levelCard || h.pause) && h; })(${hud})`,
                             'a tap on START did not leave the start screen');
    if (left.levelCard) await tap(left.levelCard);
    await until(`(function (h) { return !h.start && !h.levelCard && h.pause && h.home; })(${hud})`, 'no HUD in play after START');
    const playFrames = await run('return Module.sirenFrames');
    await until(`Module.sirenFrames >= ${playFrames + 30}`, 'play stopped');
    const agent = await run('return navigator.userAgent');
    console.log(JSON.stringify({engine: (agent.match(/AppleWebKit\/[0-9.]+/) || [agent])[0],
                                firstFrameMs: Math.round(firstFrameMs), startPlays: true}));
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    if (session) await call('DELETE', session).catch(() => {});
    driver.removeAllListeners('exit');
    driver.kill();
  }
})();
