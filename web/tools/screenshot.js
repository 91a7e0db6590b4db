// Takes the README's picture of the playground: the maze example built,
// one line with a mistake shown in the message list, the game running.
//   NODE_PATH=build/web-tools/node_modules node web/tools/screenshot.js build/web OUT.png
// With --debugger, docs/playground.md's pictures instead: the heat gutter
// (OUT_heat.png) and the frame bar with the variables (OUT_frames.png) of
// the maze example paused on a breakpoint.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

// The maze example after a walk to the right and up, paused where its
// vblank line counts the seconds: the gutter's heat, the frame bar.
async function debuggerShots(page, out) {
  await page.evaluate(async () => {
    window.vexmor.press('right', true);
    await window.vexmor.frames(40);
    window.vexmor.press('right', false);
    window.vexmor.press('up', true);
    await window.vexmor.frames(30);
    window.vexmor.press('up', false);
    await window.vexmor.frames(50);
    const text = document.querySelector('#editor textarea').value.split('\n');
    const stop = window.vexmor.breakAt(text.findIndex((l) => l.startsWith(' t = t + 1')) + 1);
    await window.vexmor.frames(2);
    await stop;
  });
  // The main loop and the vblank line in view.
  await page.evaluate(() => {
    document.activeElement.blur();
    const text = document.querySelector('#editor textarea');
    text.scrollTop = 28 * (parseFloat(getComputedStyle(text).lineHeight) || 20);
    text.dispatchEvent(new Event('scroll'));
  });
  const base = out.replace(/\.png$/, '');
  const editor = await page.$('#editor');
  await editor.screenshot({ path: `${base}_heat.png` });
  const box = await page.evaluate(() => {
    const top = document.querySelector('.debugger').getBoundingClientRect();
    const bottom = document.querySelector('#variables').getBoundingClientRect();
    return { x: top.left - 4, y: top.top - 4, width: 648, height: bottom.bottom - top.top + 8 };
  });
  await page.screenshot({ path: `${base}_frames.png`, clip: box });
}


(async () => {
  const [site, out, mode] = process.argv.slice(2);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmor-shot.'));
  const { server, url } = await serve(site, 0);
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1360, height: mode === '--debugger' ? 1100 : 760 });
    await page.goto(url);
    await page.waitForFunction('!!(window.vexmor && window.vexmor.ready)');
    await page.evaluate(() => window.vexmor.ready);
    await page.select('#examples', 'maze_walk');
    await page.click('#run');
    await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
    if (mode === '--debugger') return await debuggerShots(page, out);
    await page.evaluate(async () => {
      window.vexmor.press('right', true);
      await window.vexmor.frames(24);
      window.vexmor.press('right', false);
      window.vexmor.press('down', true);
      await window.vexmor.frames(30);
      window.vexmor.press('down', false);
    });
    // A typo, built but not run: its message is listed and its line marked.
    await page.evaluate(() => {
      const text = document.querySelector('#editor textarea');
      text.value = text.value.replace(' goto 10', ' goto 11');
      text.dispatchEvent(new Event('input'));
    });
    await page.click('#build');
    await page.waitForSelector('#messages li.error');
    await page.click('#messages li.error');
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
