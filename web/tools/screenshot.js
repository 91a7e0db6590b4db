// Takes the README's picture of the playground: the maze example built,
// one line with a mistake shown in the message list, the game running.
//   NODE_PATH=build/web-tools/node_modules node web/tools/screenshot.js build/web OUT.png
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

(async () => {
  const [site, out] = process.argv.slice(2);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmor-shot.'));
  const { server, url } = await serve(site, 0);
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1360, height: 760 });
    await page.goto(url);
    await page.waitForFunction('!!(window.vexmor && window.vexmor.ready)');
    await page.evaluate(() => window.vexmor.ready);
    await page.select('#examples', 'maze_walk');
    await page.click('#run');
    await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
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
