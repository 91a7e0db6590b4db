// The playground in headless Chromium, against the built site served on
// 127.0.0.1: the page's ROMs and messages against vexmor-build's, a running
// program's colours and joystick, the page's controls, and file://.
//   node --test web/tests/   (after bash scripts/web.sh; scripts/web_test.sh runs it)
'use strict';
const { test: nodeTest, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../tools/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build/web');
const VEXMOR_BUILD = process.env.VEXMOR_BUILD || path.join(ROOT, 'build/src/tools/vexmor-build');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Without Chromium every test skips and says so (a failure under CI=true).
const missing = fs.existsSync(CHROMIUM) ? null : `chromium is not installed (${CHROMIUM})`;
const test = (name, fn) => nodeTest(name, { skip: missing || false }, fn);

let browser, page, server, siteUrl, scratch;
const requests = [];

before(async () => {
  if (missing) return;
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmor-web-test.'));
  ({ server, url: siteUrl } = await serve(SITE, 0));
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: path.join(scratch, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
  page = await openPage(siteUrl);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

async function openPage(url) {
  const p = await browser.newPage();
  const errors = [];
  p.on('pageerror', (e) => errors.push(e.message));
  p.on('request', (r) => requests.push(r.url()));
  p.pageErrors = errors;
  await p.goto(url);
  await p.waitForFunction('!!(window.vexmor && window.vexmor.ready)');
  await p.evaluate(() => window.vexmor.ready);
  return p;
}

// What vexmor-build does with `source` (as game.bas in a fresh folder):
// its exit status, its messages (lines) and the image. The folder is named
// as the page names its own (which holds no files of the user's).
function commandLine(source, args = []) {
  const dir = fs.mkdtempSync(path.join(scratch, 'cli.'));
  fs.writeFileSync(path.join(dir, 'game.bas'), source);
  const run = spawnSync(VEXMOR_BUILD, ['game.bas', '-o', 'game.bin', ...args], { cwd: dir, encoding: 'utf8' });
  const image = path.join(dir, 'game.bin');
  const rom = run.status === 0 ? fs.readFileSync(image) : null;
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: run.status, messages: run.stderr.split('\n').filter(Boolean).map((m) => m.replaceAll(dir, '/playground')), rom };
}

async function pageBuild(source, options = {}) {
  const r = await page.evaluate(async (s, o) => {
    const result = await window.vexmor.build(s, o);
    return { ...result, rom: result.rom && Array.from(result.rom) };
  }, source, options);
  if (r.rom) r.rom = Buffer.from(r.rom);
  return r;
}

// Puts `source` in the editor as your own program, as if typed.
async function typeSource(source) {
  await page.select('#examples', '');
  return page.evaluate((s) => {
    const text = document.querySelector('#editor textarea');
    text.value = s;
    text.dispatchEvent(new Event('input'));
  }, source);
}

const programs = [
  ...fs.readdirSync(path.join(ROOT, 'examples')).map((f) => path.join(ROOT, 'examples', f)),
  ...fs.readdirSync(path.join(ROOT, 'tests/emulator/cases')).map((f) => path.join(ROOT, 'tests/emulator/cases', f)),
  // the build's own forms: constants, comparisons, else, expressions
  ...['expressions.bas', 'conditions.bas'].map((f) => path.join(ROOT, 'tests/semantics', f)),
].filter((f) => f.endsWith('.bas'));

test('every example and kernel test program builds to the command line\'s ROM, byte for byte', async () => {
  assert.ok(programs.length >= 3);
  for (const file of programs) {
    const source = fs.readFileSync(file, 'utf8');
    const cli = commandLine(source);
    const web = await pageBuild(source);
    const name = path.basename(file);
    assert.equal(cli.status, 0, `${name}: ${cli.messages.join('\n')}`);
    assert.equal(web.ok, true, `${name}: ${web.messages.join('\n')}`);
    assert.ok(web.rom.equals(cli.rom), `${name}: the page's ROM differs from vexmor-build's`);
    assert.deepEqual(web.messages, cli.messages, name);
    const banks = Object.values(web.banks);
    assert.equal(web.free, banks.length ? banks.reduce((a, b) => a + b) : Number(/(\d+) bytes of ROM/.exec(web.summary)[1]), name);
    // drawscreen in cartridge space: $F000 (4 KB) or $1000 (banks), both A12 set
    assert.ok((web.symbols.drawscreen & 0x1000) !== 0 && web.symbols.player0x >= 0x80 && web.symbols.player0x <= 0xff,
      `${name}: the symbols are DASM's`);
  }
});

// Mistakes found by each stage of the build, the line each is on and the
// start of the page's first message.
const mistakes = [
  { what: 'compiler', line: 3, source: ' a = 1\n b = 2\n next\n', first: 'game.bas:3:2: error: next without for' },
  { what: 'missing label', line: 2, source: ' a = 1\n goto 77\n',
    first: "game.bas:2:7: error: no line has the label '77'; put it in the first column of the line to jump to" },
  { what: 'asm block', line: 3, source: ' a = 1\n asm\n bogus 1\nend\n',
    first: 'game.bas:3:2: error: this asm-block line is not a 6502 instruction' },
  { what: 'include of a file the page has not', line: 3, source: ' a = 1\n asm\n include "mine.asm"\nend\n',
    first: 'game.bas:3:2: error: include "mine.asm" names no file in /playground or the kernel' },
  { what: 'unknown name', line: 2, source: ' a = 1\n if joytest then a = 2\n',
    first: "game.bas:2:5: error: there is no input test 'joytest'" },
  { what: 'too large', line: 0, source: ` data big\n${` ${Array(20).fill('1').join(',')}\n`.repeat(250)}end\n`,
    first: /^game\.bas: error: the program is \d+ bytes too large for the cartridge$/ },
  { what: 'warning, then an error', line: 2, source: ' a = 1\n if b > 5 then b = 1\n goto 99\n',
    first: "game.bas:2:7: warning: '>' also holds when the two sides are equal" },
];

test('a mistake gets vexmor-build\'s message on the right line', async () => {
  for (const m of mistakes) {
    const cli = commandLine(m.source);
    const web = await pageBuild(m.source);
    assert.equal(cli.status, 1, m.what);
    assert.equal(web.ok, false, m.what);
    assert.equal(web.rom, null, m.what);
    assert.deepEqual(web.messages, cli.messages, m.what);
    if (m.first instanceof RegExp) assert.match(web.messages[0], m.first, m.what);
    else assert.ok(web.messages[0].startsWith(m.first), `${m.what}: ${web.messages[0]}`);
    assert.equal(web.diagnostics[0].line, m.line, `${m.what}: ${web.messages.join(' | ')}`);
    for (const d of web.diagnostics) {
      assert.deepEqual(Object.keys(d).slice(0, 4), ['line', 'column', 'severity', 'message'], m.what);
      assert.ok(cli.messages.some((line) => line.endsWith(`: ${d.severity}: ${d.message}`)), m.what);
    }
  }
});

// The check files of the semantics and kernel test programs give, worked
// out by hand, the RAM each program leaves and pixels of its picture: the
// page's own build and emulator must show the same. Files that script
// input, read RAM during the run or set Stella's switches are left out.
const CHECKED = [path.join(ROOT, 'tests/semantics'), path.join(ROOT, 'tests/emulator/cases')];
const IGNORED = new Set(['settle', 'long', 'score', 'figure']);  // frame lengths, Stella's screenshot, the build
// Stella's count of frames takes in two from power-on that the page's
// emulator does not count (the program's loops run two more in the page).
const STELLA_START_FRAMES = 2;

// A check file's program, frames and checks (their words); null for one the
// page leaves out.
function readCheck(file) {
  const check = { program: null, frames: 120, checks: [] };
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length || IGNORED.has(words[0])) continue;
    if (words[0] === 'program') check.program = path.join(path.dirname(file), words[1]);
    else if (words[0] === 'frames') check.frames = Number(words[1]);
    else if (['ram', 'pf', 'pfrow', 'lit', 'dark', 'object', 'same'].includes(words[0])) check.checks.push(words);
    else return null;
  }
  return check;
}

// Picture line of the first line of line pair `pair`: line 0 is blank, then
// 11 playfield rows of a row-change line and 7 pairs.
const pairLine = (pair) => 2 + 15 * Math.floor(pair / 7) + 2 * (pair % 7);

function number(text) {
  return text.startsWith('$') ? parseInt(text.slice(1), 16) : text.startsWith('%') ? parseInt(text.slice(1), 2) :
    Number(text);
}

// Whether `actual` meets OP VALUE: a number ($hex, %binary, decimal), %-bits
// with x for bits not checked, or another variable's value.
function meets(actual, op, value, valueOf) {
  if (/^%[01x]{8}$/.test(value) && value.includes('x')) {
    return [...value.slice(1)].every((b, i) => b === 'x' || ((actual >> (7 - i)) & 1) === Number(b));
  }
  const expected = /^[-$%\d]/.test(value) ? number(value) : valueOf(value);
  return { '=': actual === expected, '==': actual === expected, '!=': actual !== expected, '<': actual < expected,
    '>': actual > expected, '<=': actual <= expected, '>=': actual >= expected }[op];
}

// The failures of one check file's checks against the RAM and the picture
// (RGB bytes, 160 pixels a line) of a run; symbols are DASM's.
function failures(check, symbols, ram, picture) {
  const valueOf = (symbol) => {
    const [base, offset] = symbol.split('+');
    return symbols[base] >= 0x80 && symbols[base] <= 0xff ? ram[symbols[base] + Number(offset || 0) - 0x80] : undefined;
  };
  const colour = (x, y) => String(picture.slice((y * 160 + x) * 3, (y * 160 + x) * 3 + 3));
  const lit = (x, y) => colour(x, y) !== colour(0, 0);  // picture line 0 is background
  const failed = [];
  for (const w of check.checks) {
    let pass;
    if (w[0] === 'ram') {
      const [op, value] = w.length === 4 ? [w[2], w[3]] : ['=', w[2]];
      pass = meets(valueOf(w[1]), op, value, valueOf);
    } else if (w[0] === 'pf') {
      pass = lit(18 + 4 * number(w[1]), 8 + 15 * number(w[2])) === (w[3] === 'on');
    } else if (w[0] === 'pfrow') {
      pass = [...w[2]].every((c, column) => lit(18 + 4 * column, 8 + 15 * number(w[1])) === (c === 'X'));
    } else if (w[0] === 'dark' && w[2].includes('-')) {
      const [first, last] = w[2].split('-').map(number);
      pass = true;
      for (let y = pairLine(first); y < pairLine(last) + 2; y++) pass = pass && !lit(number(w[1]), y);
    } else if (w[0] === 'lit' || w[0] === 'dark') {
      pass = lit(number(w[1]), pairLine(number(w[2])) + number(w[3] || '0')) === (w[0] === 'lit');
    } else if (w[0] === 'same') {
      pass = colour(number(w[1]), pairLine(number(w[2]))) === colour(number(w[3]), pairLine(number(w[4])));
    } else if (w[0] === 'object') {
      const x = valueOf(`${w[1]}x`), y = valueOf(w[1] === 'ball' ? 'bally' : `${w[1]}y`);
      pass = lit(x + number(w[2]), pairLine(y + number(w[3]))) === (w[4] === 'on');
    }
    if (!pass) failed.push(w.join(' ') + (w[0] === 'ram' ? ` (${valueOf(w[1])})` : ''));
  }
  return failed;
}

test('the semantics and kernel test programs leave the RAM and the picture their check files work out by hand', async () => {
  const checks = CHECKED.flatMap((dir) => fs.readdirSync(dir).filter((f) => f.endsWith('.check'))
    .map((f) => [f, readCheck(path.join(dir, f))])).filter(([, c]) => c);
  assert.ok(checks.length >= 20, `${checks.length} check files`);
  const failed = {};
  for (const [name, check] of checks) {
    const built = await pageBuild(fs.readFileSync(check.program, 'utf8'));
    assert.equal(built.ok, true, `${name}: ${built.messages.join('\n')}`);
    const run = await page.evaluate(async (rom, frames) => {
      await window.vexmor.run(new Uint8Array(rom));
      await window.vexmor.frames(frames);
      const picture = [];
      for (let y = 0; y < 192; y++) for (let x = 0; x < 160; x++) picture.push(...(window.vexmor.pixel(x, y) || [0, 0, 0]));
      return { ram: Array.from({ length: 128 }, (_, i) => window.vexmor.ram(0x80 + i)), picture };
    }, Array.from(built.rom), check.frames - STELLA_START_FRAMES);
    const wrong = failures(check, built.symbols, run.ram, run.picture);
    if (wrong.length) failed[name] = wrong;
  }
  assert.deepEqual(failed, {});
});

test('options pass to the build as on the command line', async () => {
  const source = fs.readFileSync(path.join(ROOT, 'examples/maze_walk.bas'), 'utf8');
  const big = await pageBuild(source, { rom: '16k' });
  const cli16 = commandLine(source, ['--rom', '16k']);
  assert.equal(cli16.status, 0, cli16.messages.join('\n'));
  assert.equal(big.rom.length, 16384);
  assert.ok(big.rom.equals(cli16.rom));
  assert.deepEqual(big.messages, cli16.messages);
  assert.deepEqual((await pageBuild(source, ['--rom', '16k'])).messages, cli16.messages, 'options as a list');
  for (const tv of ['pal', 'pal60']) {
    const web = await pageBuild(source, `--tv ${tv}`);
    const cli = commandLine(source, ['--tv', tv]);
    assert.equal(cli.status, 0, cli.messages.join('\n'));
    assert.ok(web.rom.equals(cli.rom), `--tv ${tv}: the page's ROM differs`);
    assert.deepEqual(web.messages, cli.messages);
  }

  const bad = await pageBuild(' a = 1\n', { 'no-such-option': true });
  const cli = commandLine(' a = 1\n', ['--no-such-option']);
  assert.equal(bad.ok, false);
  assert.equal(cli.status, 2);
  assert.equal(bad.messages[0], cli.messages[0]);
});

test('the message list under the editor jumps to and marks the line', async () => {
  await typeSource(' a = 1\n b = 2\n c = 3\n goto nowhere\n d = 4\n');
  await page.click('#build');
  await page.waitForSelector('#messages li.error');
  const item = await page.$eval('#messages li.error', (li) => ({ text: li.textContent, line: li.dataset.line }));
  assert.match(item.text, /^game\.bas:4:(\d+:)? error: .*nowhere/);
  await page.evaluate(() => window.vexmor.editor.markLine(1));
  await page.click('#messages li.error');
  const marked = await page.evaluate(() => {
    const text = document.querySelector('#editor textarea');
    return { gutter: document.querySelector('#editor .gutter .marked').textContent,
      code: document.querySelector('#editor .colour .marked').textContent,
      selected: text.value.slice(text.selectionStart, text.selectionEnd) };
  });
  assert.deepEqual(marked, { gutter: '4', code: ' goto nowhere', selected: ' goto nowhere' });
  assert.equal(await page.$eval('#download', (a) => a.classList.contains('disabled')), true);
});

test('a failed build stops the game and says the picture is the last good build\'s', async () => {
  await typeSource(' COLUBK = $84\n10 t = t + 1\n drawscreen\n goto 10\n');
  await page.click('#run');
  await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
  assert.equal(await page.$eval('#screen-note', (p) => p.textContent), '');
  await typeSource(' COLUBK = $84\n10 t = t + 1\n drawscren\n goto 10\n');
  await page.click('#build');
  await page.waitForFunction(() => document.querySelector('#status').textContent === 'build failed');
  const stopped = await page.evaluate(async () => {
    const t = window.vexmor.ram(0x93);
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { still: window.vexmor.ram(0x93) === t, note: document.querySelector('#screen-note').textContent };
  });
  assert.deepEqual(stopped, { still: true, note: 'stopped: the picture is the last good build\'s, not this program\'s' });
  await typeSource(' COLUBK = $84\n10 t = t + 1\n drawscreen\n goto 10\n');
  await page.click('#run');
  await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
  assert.equal(await page.$eval('#screen-note', (p) => p.textContent), '');
});

// Stella's colours (web/src/palettes.js, which the test emulator.palette
// compares with Stella's screenshots): [r, g, b] of a colour value.
const PALETTES = {};
for (const [, tv, table] of fs.readFileSync(path.join(ROOT, 'web/src/palettes.js'), 'utf8').matchAll(/(\w+): \[([^\]]*)\]/g)) {
  PALETTES[tv] = table.match(/0x[0-9a-f]{6}/g).map((hex) => [1, 3, 5].map((at) => parseInt(hex.substr(at + 1, 2), 16)));
}
for (const [, tv, other] of fs.readFileSync(path.join(ROOT, 'web/src/palettes.js'), 'utf8').matchAll(/PALETTES\.(\w+) = PALETTES\.(\w+);/g)) {
  PALETTES[tv] = PALETTES[other];
}
const colour = (tv, value) => PALETTES[tv][value >> 1];
const BLUE = colour('ntsc', 0x84), RED = colour('ntsc', 0x46), YELLOW = colour('ntsc', 0x1e), PAL_84 = colour('pal', 0x84);
const MOVER = ` COLUBK = $84
 COLUPF = $46
 COLUP0 = $1E
 pfhline 0 0 31 on
 player0x = 40
 player0y = 40
 player0:
  %11111111
  %11111111
  %11111111
  %11111111
end
10 drawscreen
 if joy0right then player0x = player0x + 1
 if joy0left then player0x = player0x - 1
 goto 10
`;

// Leftmost x of `colour` on picture line y, or -1.
function leftmost(p, colour, y) {
  return p.evaluate((c, line) => {
    for (let x = 0; x < 160; x++) if (String(window.vexmor.pixel(x, line)) === String(c)) return x;
    return -1;
  }, colour, y);
}

test('a running program shows its colours and the joystick moves its sprite', async () => {
  const built = await pageBuild(MOVER);
  assert.equal(built.ok, true, built.messages.join('\n'));
  const x = built.symbols.player0x;
  await page.evaluate((rom) => window.vexmor.run(new Uint8Array(rom)), Array.from(built.rom));
  await page.evaluate(() => window.vexmor.frames(10));
  assert.deepEqual(await page.evaluate(() => window.vexmor.pixel(80, 100)), BLUE, 'background');
  assert.deepEqual(await page.evaluate(() => window.vexmor.pixel(80, 5)), RED, 'playfield row 0');
  const spriteLine = await page.evaluate((yellow) => {
    for (let y = 0; y < 192; y++) for (let x = 0; x < 160; x++) if (String(window.vexmor.pixel(x, y)) === yellow) return y;
    return -1;
  }, String(YELLOW));
  assert.ok(spriteLine > 15, `sprite below the playfield row (line ${spriteLine})`);
  const before = { ram: await page.evaluate((a) => window.vexmor.ram(a), x), left: await leftmost(page, YELLOW, spriteLine) };
  assert.equal(before.ram, 40);
  await page.evaluate(async () => { window.vexmor.press('right', true); await window.vexmor.frames(30); window.vexmor.press('right', false); });
  await page.evaluate(() => window.vexmor.frames(2));
  const after = { ram: await page.evaluate((a) => window.vexmor.ram(a), x), left: await leftmost(page, YELLOW, spriteLine) };
  assert.ok(after.ram >= 60 && after.ram <= 75, `player0x after 30 frames right: ${after.ram}`);
  assert.equal(after.left - before.left, after.ram - before.ram, 'the sprite moved as far as player0x');
  await page.evaluate(async () => { window.vexmor.press('left', true); await window.vexmor.frames(5); window.vexmor.press('left', false); });
  assert.ok(await page.evaluate((a) => window.vexmor.ram(a), x) < after.ram, 'left moves back');
  const notADirection = await page.evaluate(() => { try { window.vexmor.press('jump', true); return 'accepted'; } catch (e) { return e.message; } });
  assert.match(notADirection, /jump/);
});

const SWITCHES = `10 drawscreen
 a = 0 : b = 0 : c = 0 : d = 0 : e = 0 : f = 0
 if switchreset then a = 1
 if switchselect then b = 1
 if switchbw then c = 1
 if switchleftb then d = 1
 if joy0right then e = 1
 if joy0fire then f = 1
 goto 10
`;

test('the keyboard is joystick 0 and the switch panel the console switches', async () => {
  await typeSource(SWITCHES);
  await page.click('#run');
  await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
  const vars = async () => page.evaluate(async () => {
    await window.vexmor.frames(3);
    return [0x80, 0x81, 0x82, 0x83, 0x84, 0x85].map((a) => window.vexmor.ram(a));  // a to f
  });
  assert.deepEqual(await vars(), [0, 0, 0, 1, 0, 0], 'at rest: colour, left difficulty B');
  await page.focus('#screen');
  await page.keyboard.down(' ');
  await page.keyboard.down('ArrowRight');
  assert.deepEqual(await vars(), [0, 0, 0, 1, 1, 1], 'right arrow and space are the stick and its button');
  await page.keyboard.up(' ');
  await page.focus('#editor textarea');
  await page.keyboard.up('ArrowRight');
  assert.equal((await vars())[4], 0, 'a key released while the editor has the focus is released');
  await page.keyboard.down('ArrowRight');
  assert.equal((await vars())[4], 0, 'in the editor the arrows move the cursor');
  await page.keyboard.up('ArrowRight');
  await page.select('#difficulty0', 'a');
  await page.click('#color');
  assert.deepEqual(await vars(), [0, 0, 1, 0, 0, 0], 'black and white, difficulty A');
  const reset = await page.$('#reset');
  const box = await reset.boundingBox();
  await page.mouse.move(box.x + 5, box.y + 5);
  await page.mouse.down();
  assert.deepEqual((await vars())[0], 1, 'reset held');
  await page.mouse.up();
  assert.deepEqual((await vars())[0], 0, 'reset released');
  await page.click('#color');
  await page.select('#difficulty0', 'b');
});

test('sources survive a reload and a change of example; examples load from the menu; the download is the ROM', async () => {
  const mine = ' rem kept across reloads\n COLUBK = $46\n10 drawscreen\n goto 10\n';
  const source = () => page.$eval('#editor textarea', (t) => t.value);
  await typeSource(mine);
  await page.reload();
  await page.waitForFunction('!!(window.vexmor && window.vexmor.ready)');
  assert.equal(await source(), mine);
  assert.match(await page.$eval('#editor .colour', (c) => c.innerHTML), /tok-comment">rem kept/);

  const catchSound = fs.readFileSync(path.join(ROOT, 'examples/catch_sound.bas'), 'utf8');
  await page.select('#examples', 'catch_sound');
  assert.equal(await source(), catchSound);
  await page.$eval('#editor textarea', (t) => { t.focus(); t.setSelectionRange(0, 0); });
  await page.keyboard.type(' rem edited\n');
  await page.select('#examples', '');
  assert.equal(await source(), mine, 'your program is still there');
  await page.select('#examples', 'catch_sound');
  assert.equal(await source(), ' rem edited\n' + catchSound, 'so is the edited example');
  await page.click('#original');
  assert.equal(await source(), catchSound);

  const names = await page.$$eval('#examples option', (o) => o.map((x) => x.value).filter(Boolean));
  assert.deepEqual(names, fs.readdirSync(path.join(ROOT, 'examples')).filter((f) => f.endsWith('.bas')).map((f) => f.slice(0, -4)).sort());
  await page.select('#examples', 'maze_walk');
  const maze = fs.readFileSync(path.join(ROOT, 'examples/maze_walk.bas'), 'utf8');
  assert.equal(await page.$eval('#editor textarea', (t) => t.value), maze);
  const colours = await page.$eval('#editor .colour', (c) => ['keyword', 'number', 'label', 'comment'].map((k) =>
    Array.from(c.querySelectorAll(`.tok-${k}`)).map((s) => s.textContent)));
  for (const [kind, word] of [[0, 'pfhline'], [0, 'drawscreen'], [0, 'joy0left'], [1, '$90'], [2, '10'], [3, 'rem maze_walk']]) {
    assert.ok(colours[kind].some((t) => t.startsWith(word)), `${word} coloured`);
  }
  assert.ok(!colours[0].includes('t') && !colours[1].includes('player0x'), 'names are not keywords or numbers');

  await page.click('#build');
  await page.waitForFunction(() => !document.querySelector('#download').classList.contains('disabled'));
  const download = await page.$eval('#download', async (a) => ({ name: a.download, report: document.querySelector('#rom-report').textContent,
    bytes: Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())) }));
  const cli = commandLine(maze);
  assert.equal(download.name, 'maze_walk.bin');
  assert.ok(Buffer.from(download.bytes).equals(cli.rom));
  assert.equal(download.report, cli.messages.at(-1).replace('game.bin', 'maze_walk.bin'));
});

test('the page works from file:// and loads nothing from elsewhere', async () => {
  const local = await openPage('file://' + path.join(SITE, 'index.html'));
  const r = await local.evaluate(async () => {
    const built = await window.vexmor.build(' COLUBK = $84\n10 drawscreen\n goto 10\n');
    await window.vexmor.run(built.rom);
    await window.vexmor.frames(5);
    return { ok: built.ok, pixel: window.vexmor.pixel(10, 10) };
  });
  assert.deepEqual(r, { ok: true, pixel: BLUE });
  assert.deepEqual(local.pageErrors, []);
  assert.deepEqual(page.pageErrors, []);
  await local.close();
  const foreign = requests.filter((u) => !u.startsWith(siteUrl) && !u.startsWith('file://') && !u.startsWith('blob:') &&
    !u.startsWith('data:'));
  assert.deepEqual(foreign, []);
});

const PAL_46 = colour('pal', 0x46);
const ROW_0 = ' COLUBK = $84\n COLUPF = $46\n pfhline 0 0 31 on\n10 drawscreen\n t = t + 1\n goto 10\n';

test('a ROM runs on its TV system: its colours, picture line 0 where the kernel has it, a drawscreen a frame', async () => {
  // picture line 0 is blank, playfield row 0 takes lines 1-15 (as in Stella)
  for (const [tv, background, playfield] of [['ntsc', BLUE, RED], ['pal', PAL_84, PAL_46], ['pal60', PAL_84, PAL_46],
    ['--tv pal --tv ntsc', BLUE, RED]]) {
    const seen = await page.evaluate(async (source, tv) => {
      const built = await window.vexmor.build(source, tv.startsWith('--') ? tv : { tv });
      await window.vexmor.run(built.rom);
      const ran = await window.vexmor.frames(60);
      return { lines: [0, 1, 15, 16].map((y) => window.vexmor.pixel(80, y)), ran, t: window.vexmor.ram(0x93) };
    }, ROW_0, tv);
    assert.deepEqual(seen.lines, [background, playfield, playfield, background], tv);
    assert.ok(Math.abs(seen.t - seen.ran) <= 2, `${tv}: ${seen.t} drawscreen calls in ${seen.ran} frames`);
  }
});

test('the page shows Stella\'s colours on every TV system, all 128 of them', async () => {
  const source = fs.readFileSync(path.join(ROOT, 'web/tests/palette.bas'), 'utf8');
  for (const tv of ['ntsc', 'pal', 'pal60']) {
    const bands = await page.evaluate(async (s, tv) => {
      const built = await window.vexmor.build(s, { tv });
      await window.vexmor.run(built.rom);
      await window.vexmor.frames(5);
      return Array.from({ length: 128 }, (_, y) => window.vexmor.pixel(4, y));
    }, source, tv);
    assert.deepEqual(bands, PALETTES[tv], tv);
  }
  // COLUBK = $26 on PAL, as in Stella's screenshot
  assert.deepEqual(colour('pal', 0x26), [0x78, 0x60, 0x00]);
});

test('frames(n) runs while the page is hidden; misuse of the interface gets a clear answer', async () => {
  const built = await pageBuild(' COLUBK = $84\n10 drawscreen\n goto 10\n');
  await page.evaluate((rom) => window.vexmor.run(new Uint8Array(rom)), Array.from(built.rom));
  const front = await browser.newPage();
  await front.bringToFront();
  try {
    const r = await page.evaluate(async () => {
      const before = await window.vexmor.frames(0);
      const after = await window.vexmor.frames(240);
      return { hidden: document.visibilityState, ran: after - before, pixel: window.vexmor.pixel(80, 100) };
    });
    assert.deepEqual(r, { hidden: 'hidden', ran: 240, pixel: BLUE });
  } finally {
    await front.close();
    await page.bringToFront();
  }
  const answers = await page.evaluate(async () => {
    const attempt = async (f) => { try { return await f(); } catch (e) { return e.message; } };
    return {
      build: await attempt(() => window.vexmor.build(undefined)),
      run: await attempt(() => window.vexmor.run(null)),
      frames: await attempt(() => window.vexmor.frames(-1)),
      press: await attempt(() => window.vexmor.press('jump', true)),
      pixels: [window.vexmor.pixel(160, 0), window.vexmor.pixel(0, -1), window.vexmor.pixel(1.5, 0)],
      ram: window.vexmor.ram(0x10000),
    };
  });
  assert.match(answers.build, /build needs the program's text \(a string\), not undefined/);
  assert.match(answers.run, /run needs the ROM of a good build/);
  assert.match(answers.frames, /frames needs a count/);
  assert.match(answers.press, /no joystick direction 'jump'/);
  assert.deepEqual(answers.pixels, [null, null, null]);
  assert.equal(answers.ram, null);
});

// vexmor-build --profile's rows (GAME.profile.tsv): {line: {cycles, runs}}.
function commandLineProfile(source, frames) {
  const dir = fs.mkdtempSync(path.join(scratch, 'profile.'));
  fs.writeFileSync(path.join(dir, 'game.bas'), source);
  const run = spawnSync(VEXMOR_BUILD, ['game.bas', '-o', 'game.bin', '--profile', String(frames)], { cwd: dir, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const rows = {};
  for (const line of fs.readFileSync(path.join(dir, 'game.profile.tsv'), 'utf8').split('\n').slice(1)) {
    const [name, cycles, runs] = line.split('\t');
    if (name) rows[name] = { cycles: Number(cycles), runs: Number(runs) };
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return rows;
}

test('profile(frames) gives the command line\'s figures for the same ROM', async () => {
  const examples = ['maze_walk', 'castle_rooms'].map((name) => fs.readFileSync(path.join(ROOT, 'examples', `${name}.bas`), 'utf8'));
  for (const source of examples) {
    const cli = commandLineProfile(source, 60);
    const web = await page.evaluate(async (s) => {
      await window.vexmor.build(s);
      return window.vexmor.profile(60);
    }, source);
    const rows = {};
    for (const { line, cycles, runs } of web.lines) rows[String(line)] = { cycles, runs };
    assert.deepEqual(rows, cli);
    assert.equal(web.frames.length, 60);
    const total = Object.values(rows).reduce((sum, r) => sum + r.cycles, 0);
    assert.ok(web.frames.every((f) => f.main >= 0 && f.hook >= 0) && total > 60 * 19000);
  }
});

test('a breakpoint stops on its line with the variables as they are there; a step runs one line', async () => {
  const source = '   a = 7\n10 drawscreen\n   b = b + 1\n   c = a + b\n   goto 10\n';
  const r = await page.evaluate(async (s) => {
    const built = await window.vexmor.build(s);
    await window.vexmor.run(built.rom);
    const stop = window.vexmor.breakAt(4);
    const nowhere = await window.vexmor.breakAt(99999).then(() => 'resolved', (e) => e.message);
    await window.vexmor.frames(5);
    const at = await stop;
    const there = window.vexmor.vars();
    const stepped = await window.vexmor.step();
    const after = window.vexmor.vars();
    const next = await window.vexmor.step();
    window.vexmor.breakAt(4, false);
    const gutter = document.querySelector('#editor .gutter [data-line="4"]').className;
    window.vexmor.resume();
    return { at, nowhere, there: [there.a, there.b, there.c], stepped, after: after.c, next: next.line, gutter,
      names: Object.keys(there).slice(0, 3), kernel: 'player0x' in there && 'score' in there };
  }, source);
  assert.equal(r.at.line, 4);
  assert.match(r.nowhere, /^line 99999 has no code to stop on/);  // it once never settled
  assert.deepEqual(r.there, [7, 1, 0]);  // line 4 has not run yet
  assert.equal(r.stepped.line, 5);
  assert.equal(r.after, 8);
  assert.equal(r.next, 2);  // goto 10: drawscreen's line
  assert.deepEqual(r.names, ['a', 'b', 'c']);
  assert.ok(r.kernel);
});

test('the heat gutter shows each line\'s cycles a frame and the frame bar each frame', async () => {
  await page.select('#examples', 'maze_walk');
  await page.click('#run');
  await page.waitForFunction(() => document.querySelector('#status').textContent === 'running');
  const r = await page.evaluate(async () => {
    await window.vexmor.frames(30);
    const heat = [...document.querySelectorAll('#editor .gutter .heat')].map((h) => h.textContent);
    const bar = document.querySelector('#frame-bar');
    const pixels = bar.getContext('2d').getImageData(0, 0, bar.width, bar.height).data;
    let lit = 0;
    for (let i = 3; i < pixels.length; i += 4) lit += pixels[i] > 0 ? 1 : 0;
    return { heat, lit, vars: document.querySelectorAll('#variables > div').length };
  });
  const drawscreenLine = fs.readFileSync(path.join(ROOT, 'examples/maze_walk.bas'), 'utf8').split('\n')
    .findIndex((l) => l.startsWith('10 drawscreen'));
  assert.equal(r.heat[drawscreenLine], '6');  // its jsr, once a frame
  assert.ok(r.heat.filter(Boolean).length > 10, r.heat.join(','));
  assert.ok(r.lit > 1000);
  assert.ok(r.vars >= 26 + 14);
});

// FAULTS: what a second round of attacks on the page found, one row each;
// every row failed on a page that still had its fault. `run` runs in the
// page and resolves to what the row compares.
const LOOPING = '10 drawscreen\n goto 10\n asm\n repeat 2000000000\n repend\nend\n';
const FAULTS = [
  { name: 'an asm block that loops: the page stays responsive and says what stopped the build',
    run: async (looping) => {
      window.vexmor.limits.seconds = 2;
      let ticks = 0;
      const clock = setInterval(() => { ticks += 1; }, 50);
      const started = performance.now();
      const built = await window.vexmor.build(looping);
      clearInterval(clock);
      window.vexmor.limits.seconds = 60;
      const after = await window.vexmor.build(' COLUBK = $84\n10 drawscreen\n goto 10\n');
      return { ok: built.ok, messages: built.messages, responsive: ticks >= 20,
        seconds: Math.round((performance.now() - started) / 1000), status: document.querySelector('#status').textContent,
        afterwards: after.ok };
    },
    arg: LOOPING,
    expect: (r) => {
      assert.deepEqual(r.messages, ['game.bas:3:2: error: DASM did not finish within 2 seconds; look for code in an asm ' +
        'block that never ends (a repeat or a macro that calls itself)']);
      assert.equal(r.ok, false);
      assert.ok(r.responsive, 'the page did not run its timers during the build');
      assert.ok(r.seconds <= 4, `${r.seconds} s`);
      assert.equal(r.afterwards, true, 'the next build did not run');
    } },
  { name: 'DASM printing without end is stopped at the output limit, as on the command line',
    run: async () => {
      window.vexmor.limits.outputBytes = 20000;
      const built = await window.vexmor.build('10 drawscreen\n goto 10\n asm\n repeat 5000\n echo "flood"\n repend\nend\n');
      window.vexmor.limits.outputBytes = 4 << 20;
      return built.messages;
    },
    expect: (messages) => assert.match(messages.join('\n'), /game\.bas:3(:\d+)?: error: DASM printed more than 0 MB/) },
  { name: 'a 50 MB source is refused at once with the command line\'s message, not a bare number',
    run: async () => {
      const started = performance.now();
      const built = await window.vexmor.build('  a = 1\n'.repeat(50 << 17));  // 8 bytes a line
      return { messages: built.messages, seconds: (performance.now() - started) / 1000 };
    },
    expect: (r) => {
      assert.deepEqual(r.messages, ['game.bas: error: is 52428800 bytes long; a BASIC program may have at most 16 MB']);
      assert.ok(r.seconds < 10, `${r.seconds} s`);
    } },
  { name: 'a flood of typos gets the command line\'s 100 messages and the count, never an empty message',
    run: async () => {
      const counted = async (lines) => {
        const built = await window.vexmor.build('   gotto 10\n'.repeat(lines));
        return { messages: built.messages, diagnostics: built.diagnostics.map((d) => d.text) };
      };
      return [await counted(300), await counted(20000)];
    },
    expect: (runs) => {
      for (const [r, more] of [[runs[0], 200], [runs[1], 19900]]) {
        assert.equal(r.messages.length, 101);
        assert.match(r.messages[0], /^game\.bas:1:4: error: /);
        assert.equal(r.messages[100], `game.bas: note: ${more} more messages not shown (at most 100 are); fix these and build again`);
        assert.deepEqual(r.diagnostics, r.messages);
      }
    } },
  { name: 'odd arguments of the interface get a clear answer: a name with a line break, a 5-byte image, __proto__',
    run: async () => {
      const attempt = async (f) => { try { return `resolved ${JSON.stringify(await f())}`; } catch (e) { return `${e.name}: ${e.message}`; } };
      return {
        name: await attempt(() => window.vexmor.build('10 drawscreen\n goto 10\n', { name: 'a.bas\n--rom\n32k' })),
        option: await attempt(() => window.vexmor.build('10 drawscreen\n goto 10\n', ['--tv', 'pal\n--rom']).then((b) => b.ok)),
        run: await attempt(() => window.vexmor.run(new Uint8Array(5))),
        proto: await attempt(() => window.vexmor.setSwitch('__proto__', true)),
      };
    },
    expect: (r) => {
      assert.match(r.name, /^Error: build's name is a file name such as 'game.bas'/);
      assert.match(r.option, /^Error: an option of build holds a line break/);
      assert.match(r.run, /^Error: run needs the ROM of a good build, a cartridge image of 2, 4, 8, 16 or 32 KB, not 5 bytes/);
      assert.match(r.proto, /^Error: no console switch '__proto__'/);
    } },
  { name: 'a full storage does not lose edits silently',
    run: async () => {
      let i = 0;
      for (const size of [1 << 20, 1 << 10, 1]) {  // to the last byte
        try { for (; i < 100000; i++) localStorage.setItem(`filler.${i}`, 'x'.repeat(size)); } catch (e) { i += 1; }
      }
      document.querySelector('#examples').value = '';
      const text = document.querySelector('#editor textarea');
      text.value = ' a = 1\n'.repeat(1 << 16);
      text.dispatchEvent(new Event('input'));
      const status = document.querySelector('#status').textContent;
      for (let j = 0; j <= i; j++) localStorage.removeItem(`filler.${j}`);
      return status;
    },
    expect: (status) => assert.match(status, /your edits are not saved: this browser's storage for the page is full/) },
];

test('FAULTS: the page holds against each attack that once got through', async () => {
  const failed = [];
  for (const fault of FAULTS) {
    try {
      fault.expect(await page.evaluate(fault.run, fault.arg));
    } catch (e) {
      failed.push(`${fault.name}: ${e.message}`);
    }
  }
  assert.deepEqual(failed, []);
  assert.deepEqual(page.pageErrors, []);
});
