// The browser game against the real leaderboard server, end to end through the page's fetch: the
// server runs on a free loopback port (its board in SQLite under WORKDIR) and allows the page's
// origin only; a copy of the built page (SITE) is packed with the server's address, as a deployer
// packs it, and served from another port. In headless Chromium a finger taps RANK and PLAY where
// the game laid them out, taps START and steers with the stick until the attempt ends; the page
// sends it (the server must answer 201, and its board then has the run), and the ranking's world
// page shows the board with the player's own rank. Then the server is stopped: a second attempt
// waits in the queue in the page's saved data, the board says offline, and once the server is
// back a reload of the page sends it. Screenshots go to OUTDIR; the figures are printed as JSON.
//   node web_leaderboard_check.js SERVER SITE WORKDIR OUTDIR [WEB_GAME]
// SERVER is siren-dash-server; WEB_GAME the browser build's headless game (siren-dash.js), which
// the server verifies browser runs with when its --help offers --web-game.
// puppeteer-core comes from NODE_PATH; CHROMIUM names the browser.
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const {launchChromium} = require('./web_browser');
const {hudInPage} = require('./web_hud');

const [serverProgram, site, work, outDir, webGame] = process.argv.slice(2);
if (!serverProgram || !site || !work || !outDir) {
  console.error('usage: node web_leaderboard_check.js SERVER SITE WORKDIR OUTDIR [WEB_GAME]');
  process.exit(2);
}
const kRepo = path.join(__dirname, '../..');
const kTimeout = 60000;
// One CSS pixel a pixel: software WebGL keeps up with the screen's clock there even on a busy
// machine, and the server refuses runs whose frames a real screen would not show.
const kPhone = {width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false};
// A person steers for this long at most before leaving the attempt by its home button.
const kLongestAttemptMs = 90000;
const log = [];
const children = [];

function fail(why) {
  console.error('web leaderboard check: ' + why);
  console.error('page console (last lines):\n  ' + log.slice(-30).join('\n  '));
  const serverLog = path.join(work, 'board', 'server.log');
  if (fs.existsSync(serverLog))
    console.error('server log (last lines):\n  ' + fs.readFileSync(serverLog, 'utf8').trim().split('\n').slice(-15).join('\n  '));
  for (const child of children) child.kill('SIGKILL');
  process.exit(1);
}

// PROGRAM ARGS started; resolves with the child and the first stdout line that matches PATTERN.
function startProcess(name, program, args, pattern) {
  const child = spawn(program, args, {stdio: ['ignore', 'pipe', 'pipe']});
  children.push(child);
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: child.stdout});
    const timer = setTimeout(() => reject(new Error(`${name} did not start: ${stderr}`)), kTimeout);
    lines.on('line', (line) => {
      const found = line.match(pattern);
      if (!found) return;
      clearTimeout(timer);
      resolve({child, found});
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${name} ended (${code}) before it was ready: ${stderr}`));
    });
  });
}

function stopProcess(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.on('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

// The leaderboard server on PORT (0: a free one), allowing ORIGIN's pages only.
async function startServer(port, origin) {
  const args = ['--port', String(port), '--data-dir', path.join(work, 'board'), '--workers', '2',
                '--allow-origin', origin];
  const help = execFileSync(serverProgram, ['--help'], {encoding: 'utf8'});
  if (webGame && /--web-game\b/.test(help)) args.push('--web-game', webGame);
  // A port just given up may take a moment to be free again.
  for (let tries = 0; ; ++tries) {
    try {
      const {child, found} = await startProcess('the leaderboard server', serverProgram, args,
                                                /listening on (http:\/\/127\.0\.0\.1:([0-9]+))/);
      return {child, url: found[1], port: Number(found[2]), webGame: args.includes('--web-game')};
    } catch (e) {
      if (tries >= 20 || !/cannot listen/.test(e.message)) throw e;
      await new Promise((done) => setTimeout(done, 250));
    }
  }
}

async function api(base, route) {
  const answer = await fetch(base + route);
  return {status: answer.status, body: await answer.json()};
}

async function waitFrames(page, n) {
  const target = (await page.evaluate(() => Module.sirenFrames)) + n;
  await page.waitForFunction((t) => Module.sirenFrames >= t, {timeout: kTimeout, polling: 50}, target);
}

async function waitHud(page, test, what, tries = 400) {
  for (let i = 0; i < tries; ++i) {
    const h = await page.evaluate(hudInPage);
    if (test(h)) return h;
    await waitFrames(page, 3);
  }
  await page.screenshot({path: path.join(outDir, 'leaderboard-failed.png'), type: 'png'});
  fail(what + ' (the page as it was: leaderboard-failed.png): ' + JSON.stringify(await page.evaluate(hudInPage)));
}

async function tap(page, box) {
  await page.touchscreen.tap(box.cx, box.cy);
}

// The token the server gave the page: kept only to be looked for where it must never be.
const secrets = [];

// The page's own requests to the board as they are answered: method, path and status, and the
// bodies the check needs (a run's verdict, the player's id).
function watchBoard(page, base, seen) {
  page.on('response', async (response) => {
    const url = response.url();
    if (!url.startsWith(base)) return;
    const request = response.request();
    const entry = {method: request.method(), path: url.slice(base.length).split('?')[0], status: response.status()};
    if (entry.method === 'POST') {
      try {
        const body = JSON.parse(await response.text());
        // The token stays in the page; only what the check compares is kept.
        entry.body = {id: body.id, rank: body.rank, score: body.score, error: body.error};
        if (typeof body.token === 'string') secrets.push(body.token);
      } catch (e) {
        entry.body = null;
      }
    }
    seen.push(entry);
  });
}

async function until(test, what, ms = kTimeout) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail(what);
    await new Promise((done) => setTimeout(done, 200));
  }
}

// From the ranking: PLAY, then START and the level card on the attempt's own start screen, then a
// thumb swinging the stick until the attempt is over and the ranking is back.
async function playAttempt(page, name) {
  const ranking = await waitHud(page, (h) => h.ranking && h.rankPlay, `${name}: no ranking with its PLAY button`);
  await tap(page, ranking.rankPlay);
  const start = await waitHud(page, (h) => h.start && !h.ranking, `${name}: PLAY did not begin an attempt`);
  await tap(page, start.start);
  const card = await waitHud(page, (h) => !h.start && (h.levelCard || h.pause), `${name}: START did not leave the start screen`);
  if (card.levelCard) await tap(page, card.levelCard);
  await waitHud(page, (h) => !h.start && !h.levelCard && h.pause && h.home, `${name}: no HUD in the attempt`);
  const began = Date.now();
  const at = {x: kPhone.width / 2, y: kPhone.height * 0.8};
  let left = false, passed = 0;
  for (let swing = 0; ; ++swing) {
    await page.touchscreen.touchStart(at.x, at.y);
    for (const dx of [20, 45, 70, 45, 20, -20, -45, -70, -45, -20]) {
      await page.touchscreen.touchMove(at.x + (swing % 2 ? -dx : dx), at.y - 30);
      await waitFrames(page, 6);
    }
    await page.touchscreen.touchEnd();
    const h = await page.evaluate(hudInPage);
    if (h.ranking) break;
    if (h.passPanel && h.passContinue) {
      // The level is passed (its coins taken): the player goes on to the next one.
      await waitFrames(page, 30);  // the panel slides in before it takes a tap
      await tap(page, (await page.evaluate(hudInPage)).passContinue || h.passContinue);
      passed += 1;
      await waitHud(page, (h) => !h.passPanel, `${name}: the level-passed panel's button did not go on`);
      continue;
    }
    if (!h.pause && !h.home) {
      // Caught: the run's end plays out, then the ranking comes back.
      await waitHud(page, (h) => h.ranking, `${name}: the attempt's end did not bring the ranking back`);
      break;
    }
    if (Date.now() - began > kLongestAttemptMs) {
      // Still driving: the player leaves by the home button, which ends the attempt as well.
      await tap(page, h.home);
      left = true;
      await waitHud(page, (h) => h.ranking, `${name}: leaving the attempt did not bring the ranking back`);
      break;
    }
  }
  return {seconds: Math.round((Date.now() - began) / 100) / 10, levelsPassed: passed, leftByHome: left};
}

(async () => {
  fs.mkdirSync(outDir, {recursive: true});
  const figures = {};
  const page0 = await startProcess('the page server', 'python3', [path.join(kRepo, 'app/web/serve.py'), site, '--port', '0'],
                                   /serving .* at (http:\/\/127\.0\.0\.1:[0-9]+)\//);
  const pageUrl = page0.found[1] + '/';
  const origin = page0.found[1];
  let server = await startServer(0, origin);
  figures.server = {verifiesWith: server.webGame ? 'the browser build' : 'the desktop build'};
  // Packed as a deployer packs it: the address is the page's, not a link's. One that is not a plain
  // server address is refused and leaves the page as it was.
  const pack = (url) => execFileSync('python3', [path.join(kRepo, 'app/web/package_web.py'), site,
    '--icon', path.join(kRepo, 'app/siren-dash.svg'), '--worker', path.join(kRepo, 'app/web/service_worker.js'),
    '--leaderboard', url], {stdio: ['ignore', 'ignore', 'pipe']});
  const unpacked = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  for (const bad of ['http://player:secret@127.0.0.1:1', 'http://127.0.0.1:1/"><script>alert(1)</script>', 'ftp://127.0.0.1',
                     'http://127.0.0.1:1/?token=x']) {
    try {
      pack(bad);
      fail(`package_web.py took ${JSON.stringify(bad)} as the leaderboard`);
    } catch (e) {
      if (e.status !== 2) fail(`package_web.py failed on ${JSON.stringify(bad)} without saying why: ${e.message}`);
    }
    if (fs.readFileSync(path.join(site, 'index.html'), 'utf8') !== unpacked) fail(`a refused ${bad} changed the page`);
  }
  pack(server.url);

  const browser = await launchChromium(path.join(work, 'profile'), 10 * kTimeout);
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
    const seen = [];
    watchBoard(page, server.url, seen);
    await page.emulate({viewport: kPhone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36'});
    await page.goto(pageUrl, {waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});

    // 1. Online: RANK, an attempt, its verdict, the world board with the player's rank.
    const startScreen = await waitHud(page, (h) => h.start && h.rank, 'no RANK button on the start screen');
    await tap(page, startScreen.rank);
    figures.first = await playAttempt(page, 'first');
    const verdict = await until(() => seen.find((e) => e.method === 'POST' && /\/runs$/.test(e.path)),
                                'the page sent no run: ' + JSON.stringify(seen));
    const player = (seen.find((e) => e.path === '/v1/players' && e.status === 201) || {}).body;
    if (!player || !player.id) fail('the page did not register a player: ' + JSON.stringify(seen));
    if (verdict.status !== 201) {
      fail(`the server answered the page's run ${verdict.status} (${verdict.body && verdict.body.error})` +
           (server.webGame ? '' : '; the server verified it with the desktop build, whose float trig may round differently'));
    }
    const date = verdict.path.split('/')[3];
    const top = await api(server.url, `/v1/daily/${date}/top`);
    const mineOnBoard = top.body.top.find((row) => row.player === player.id);
    if (!mineOnBoard) fail(`the server's board has no run of the page's player: ${JSON.stringify(top.body)}`);
    if (mineOnBoard.seconds !== verdict.body.score.seconds || mineOnBoard.coins !== verdict.body.score.coins)
      fail(`the board's run ${JSON.stringify(mineOnBoard)} is not the one answered ${JSON.stringify(verdict.body)}`);
    const ranking = await waitHud(page, (h) => h.ranking && h.world, 'no WORLD button on the ranking');
    await tap(page, ranking.world);
    // "Your rank N   S s   C coins", in the page's English.
    const rankLine = new RegExp(`^Your rank ${verdict.body.rank} `);
    const world = await waitHud(page, (h) => h.worldPage && h.worldRank && rankLine.test(h.worldRank) && h.worldTop,
                                'the world page does not show the player\'s rank');
    if (!world.worldTop.includes(player.id.slice(0, 12))) fail(`the board's first row is not the player's: ${world.worldTop}`);
    await page.screenshot({path: path.join(outDir, 'leaderboard-world.png'), type: 'png'});
    figures.online = {date, answered: verdict.status, rank: verdict.body.rank, score: verdict.body.score,
                      worldRank: world.worldRank, worldTop: world.worldTop, shot: path.join(outDir, 'leaderboard-world.png')};

    // 2. Offline: the server stopped, a second attempt waits in the page's saved queue.
    await stopProcess(server.child);
    await tap(page, world.mine);
    const posted = seen.length;
    figures.second = await playAttempt(page, 'offline');
    const againWorld = await waitHud(page, (h) => h.ranking && h.world, 'no WORLD button on the ranking after the second attempt');
    await tap(page, againWorld.world);
    const offline = await waitHud(page, (h) => h.worldPage && h.worldLine && /\(1\)/.test(h.worldLine),
                                  'the world page does not say one attempt waits');
    await page.screenshot({path: path.join(outDir, 'leaderboard-offline.png'), type: 'png'});
    // In the page's saved data, and copied to IndexedDB, so that it outlives the page.
    const queued = await page.evaluate(() => {
      try {
        return FS.readFile('/saves/leaderboard_queue.private', {encoding: 'utf8'});
      } catch (e) {
        return '';
      }
    });
    if (!/\.replay/.test(queued)) fail(`the second attempt is not in the page's queue: ${JSON.stringify(queued)}`);
    // Its copy to IndexedDB done (the reload below proves it was there).
    await page.waitForFunction(() => !Module.sirenSyncing && !Module.sirenSyncAgain, {timeout: kTimeout});
    if (seen.slice(posted).some((e) => e.status !== 0 && /\/runs$/.test(e.path)))
      fail('a run was answered while the server was stopped: ' + JSON.stringify(seen.slice(posted)));
    figures.offline = {worldLine: offline.worldLine, shot: path.join(outDir, 'leaderboard-offline.png')};

    // 3. The server back on the same address; the page opened again sends what waited.
    server = await startServer(server.port, origin);
    const before = seen.length;
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && Module.sirenFirstFrameMs > 0, {timeout: kTimeout});
    const resent = await until(() => seen.slice(before).find((e) => e.method === 'POST' && /\/runs$/.test(e.path)),
                               'the waiting attempt was not sent once the server was back');
    if (resent.status !== 201)
      fail(`the server answered the waiting attempt ${resent.status} (${resent.body && resent.body.error})`);
    if (seen.slice(before).some((e) => e.path === '/v1/players')) fail('the page registered again instead of keeping its account');
    const after = await api(server.url, `/v1/daily/${date}/players/${player.id}`);
    if (after.status !== 200) fail(`the server has no best of the player after the resend: ${JSON.stringify(after)}`);
    const left = await until(async () => {
      const q = await page.evaluate(() => {
        try {
          return FS.readFile('/saves/leaderboard_queue.private', {encoding: 'utf8'});
        } catch (e) {
          return '';
        }
      });
      return !/\.replay/.test(q) && 'empty';
    }, 'the sent attempt stayed in the queue');
    // The token went to the server it came from and nowhere else: not the page's console, not the
    // game's log, not the server's.
    const gameLog = await page.evaluate(() => FS.readFile('/tmp/siren-dash.log', {encoding: 'utf8'}));
    const serverLog = fs.readFileSync(path.join(work, 'board', 'server.log'), 'utf8');
    if (secrets.length !== 1) fail(`the page was given ${secrets.length} tokens`);
    for (const [where, text] of [['the page console', log.join('\n')], ['the game log', gameLog], ['the server log', serverLog]])
      if (text.includes(secrets[0])) fail(`the player's token is in ${where}`);
    figures.back = {answered: resent.status, rank: resent.body.rank, score: resent.body.score, queue: left,
                    best: after.body.score, bestRank: after.body.rank};
    await page.close();
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await browser.close();
    for (const child of children) await stopProcess(child);
  }
  console.log(JSON.stringify(figures));
})();
