// Run inside the game's page (by puppeteer's evaluate, or as a WebDriver script): where the game
// laid out START, the HUD's corner buttons, the level card, the pause and level-passed panels and
// the ranking's buttons, in CSS pixels of the page (y down), with their centres, and the world board's lines as
// shown; null for what is not shown.
'use strict';
function hudInPage() {
  Module._siren_publish_hud();
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  const sx = c.width / r.width, sy = c.height / r.height;
  const css = (q) => q && {x0: r.left + q[0] / sx, x1: r.left + (q[0] + q[2]) / sx,
                           y0: r.top + (c.height - q[1] - q[3]) / sy, y1: r.top + (c.height - q[1]) / sy,
                           cx: r.left + (q[0] + q[2] / 2) / sx, cy: r.top + (c.height - q[1] - q[3] / 2) / sy};
  const h = Module.sirenHud;
  return {pause: css(h.pause), home: css(h.home), pausePanel: css(h.pausePanel), start: css(h.start),
          levelCard: css(h.levelCard), passPanel: css(h.passPanel), passContinue: css(h.passContinue),
          rank: css(h.rank), ranking: css(h.ranking), rankPlay: css(h.rankPlay), world: css(h.world), mine: css(h.mine),
          worldPage: css(h.worldPage),
          worldLine: h.worldLine, worldRank: h.worldRank, worldTop: h.worldTop};
}
module.exports = {hudInPage};
