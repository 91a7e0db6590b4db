// The page: editor, build and run buttons, messages, ROM report, download,
// examples, the console's switches and keyboard joystick, and the scripting
// interface `window.vexmor` that tests and embedding pages use.
import examples from 'vexmor-texts/examples.js';  // packed by scripts/web.sh
import { Editor } from './editor.js';
import { Machine, yieldToPage } from './machine.js';
import * as emulator from './emulator.js';
import * as toolchain from './toolchain.js';

// Your own program and every example keep their own text (once edited),
// so choosing another one from the menu never loses an edit.
const STORE_ENTRY = 'vexmor.entry';      // '' (your program) or an example's name
const STORE_OPTIONS = 'vexmor.options';
const storeText = (entry) => `vexmor.text.${entry}`;
const KEYS = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right', ' ': 'fire' };
const $ = (id) => document.getElementById(id);

const machine = new Machine($('screen'));
const editor = new Editor($('editor'), (text) => store(storeText($('examples').value), text));
let downloadUrl = null;
const tvBuilt = new WeakMap();  // ROM -> the --tv it was built with
const builds = new WeakMap();   // ROM -> its good build (map, symbols, source, budget)
let lastBuilt = null;           // the last good build
// The kernel's variables the panel shows after a-z and the dim names.
const KERNEL_VARIABLES = ['player0x', 'player0y', 'player1x', 'player1y', 'missile0x', 'missile0y', 'missile1x',
  'missile1y', 'ballx', 'bally', 'COLUP0', 'COLUP1', 'scorecolor', 'score'];
const LETTERS = 'abcdefghijklmnopqrstuvwxyz'.split('');

// A full storage loses no edit silently: the page says so until a save
// succeeds again.
let unsaved = false;
function store(key, value) {
  try {
    if (value === null) localStorage.removeItem(key); else localStorage.setItem(key, value);
    if (unsaved) $('status').textContent = '';
    unsaved = false;
  } catch (e) {
    if (e && e.name === 'QuotaExceededError') {
      unsaved = true;
      $('status').textContent = 'your edits are not saved: this browser\'s storage for the page is full ' +
        '(download the program or copy it elsewhere, and clear the site\'s data)';
    }  // else storage is off (file:// in some browsers)
  }
}
function stored(key) {
  try { return localStorage.getItem(key); } catch (e) { return null; }
}

// The options field holds the build command's options as typed
// ("--tv pal"); build(source, options) also takes {tv: 'pal'} or a list.
function optionList(options) {
  if (Array.isArray(options)) return options.map(String);
  if (typeof options === 'string') return options.split(/\s+/).filter(Boolean);
  const list = [];
  for (const [key, value] of Object.entries(options || {})) {
    if (key === 'name' || value === false || value === null || value === undefined) continue;
    list.push(`--${key}`);
    if (value !== true) list.push(String(value));
  }
  return list;
}

// The last --tv counts, as on the command line.
function tvOf(args) {
  const at = args.lastIndexOf('--tv');
  return at >= 0 ? args[at + 1] || 'ntsc' : 'ntsc';
}

function showResult(result, name) {
  const list = $('messages');
  list.textContent = '';
  for (const d of result.diagnostics) {
    const item = document.createElement('li');
    item.className = d.severity;
    item.dataset.line = d.file ? 0 : d.line;  // a line of a kernel file is not one of yours
    item.textContent = d.text;
    if (item.dataset.line > 0) item.title = `Go to line ${d.line}`;
    list.appendChild(item);
  }
  const report = $('rom-report');
  report.className = result.ok ? 'ok' : '';
  report.textContent = result.ok ? result.summary.trimEnd() : 'no cartridge: see the messages';
  const link = $('download');
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = null;
  link.classList.toggle('disabled', !result.ok);
  link.setAttribute('aria-disabled', String(!result.ok));
  if (result.ok) {
    downloadUrl = URL.createObjectURL(new Blob([result.rom], { type: 'application/octet-stream' }));
    link.href = downloadUrl;
    link.download = name.replace(/\.[^.]*$/, '') + '.bin';
  } else {
    link.removeAttribute('href');
  }
  const first = result.diagnostics.find((d) => d.severity === 'error' && d.line > 0 && !d.file);
  if (first) editor.markLine(first.line);
}

function sourceName() {
  const example = $('examples').value;
  return example ? `${example}.bas` : 'game.bas';
}

async function buildPage() {
  $('status').textContent = 'building...';
  const args = optionList($('options').value);
  store(STORE_OPTIONS, $('options').value);
  try {
    const result = await build(editor.value, args, sourceName());
    showResult(result, sourceName());
    $('status').textContent = result.ok ? 'built' : result.stopped ? `the build stopped: ${result.stopped}` : 'build failed';
    if (!result.ok && machine.console) {
      // The game on the screen is not this program: it stops beside the messages.
      machine.stop();
      $('screen-note').textContent = 'stopped: the picture is the last good build\'s, not this program\'s';
    }
    return { result, args };
  } catch (e) {
    $('status').textContent = `the build stopped: ${e.message || e}`;
    return { result: { ok: false }, args };
  }
}

async function runPage() {
  const { result, args } = await buildPage();
  if (!result.ok) return;
  try {
    await machine.run(result.rom, tvOf(args), result.profileMap);  // the TV system it was built for
  } catch (e) {
    $('status').textContent = `the console cannot run this image: ${e.message || e}`;
    return;
  }
  applySwitches();
  $('screen-note').textContent = '';
  $('status').textContent = 'running';
  $('screen').focus();
}

function applySwitches() {
  machine.setSwitch('color', $('color').checked);
  machine.setSwitch('difficulty0', $('difficulty0').value === 'a');
  machine.setSwitch('difficulty1', $('difficulty1').value === 'a');
}

// Shows menu entry `entry`: its edited text, else the bundled example
// (your program starts empty).
function showEntry(entry) {
  const saved = stored(storeText(entry));
  editor.value = saved !== null ? saved : (examples[entry] || '');
  store(STORE_ENTRY, entry);
  $('original').disabled = !entry || saved === null;
}

function setUp() {
  const menu = $('examples');
  for (const name of Object.keys(examples)) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    menu.appendChild(option);
  }
  const entry = stored(STORE_ENTRY);
  const first = Object.keys(examples)[0] || '';
  menu.value = entry !== null && (entry === '' || entry in examples) ? entry : first;
  showEntry(menu.value);
  $('options').value = stored(STORE_OPTIONS) || '';
  menu.addEventListener('change', () => showEntry(menu.value));
  editor.text.addEventListener('input', () => { $('original').disabled = !menu.value; });
  $('original').addEventListener('click', () => {
    store(storeText(menu.value), null);
    showEntry(menu.value);
  });

  $('build').addEventListener('click', buildPage);
  machine.onUpdate = () => { try { showDebugger(); } catch (e) { /* not running a build of this page */ } };
  editor.onGutterClick = (line) => {
    machine.breakAt(line, !machine.breakpoints.has(line)).then(() => showDebugger(true), () => undefined);
    editor.setBreakpoints(machine.breakpoints);
  };
  $('pause').addEventListener('click', () => {
    if (!machine.console || !machine.console.profiler) return;
    if (machine.paused) machine.resume(); else machine.pause();
    showDebugger(true);
  });
  $('step').addEventListener('click', () => machine.step().then(() => showDebugger(true), () => undefined));
  $('step-frame').addEventListener('click', () => machine.stepFrame().then(() => showDebugger(true), () => undefined));
  $('run').addEventListener('click', runPage);
  $('messages').addEventListener('click', (e) => {
    const item = e.target.closest('li');
    if (item && Number(item.dataset.line) > 0) editor.markLine(Number(item.dataset.line));
  });
  for (const id of ['reset', 'select']) {
    const button = $(id);
    const hold = (down) => () => machine.setSwitch(id, down);
    button.addEventListener('pointerdown', hold(true));
    for (const ev of ['pointerup', 'pointerleave', 'blur']) button.addEventListener(ev, hold(false));
  }
  for (const id of ['color', 'difficulty0', 'difficulty1']) $(id).addEventListener('change', applySwitches);
  $('sound').addEventListener('change', () => machine.setSound($('sound').checked));

  // Arrows and space are the joystick wherever the focus is, except in the
  // editor and the fields, where they type.
  const typing = (e) => e.target.closest && e.target.closest('textarea, input, select');
  const key = (down) => (e) => {
    const name = KEYS[e.key];
    if (!name || (down && typing(e)) || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    if (!e.repeat) machine.press(name, down);
  };
  document.addEventListener('keydown', key(true));
  document.addEventListener('keyup', key(false));
  window.addEventListener('blur', () => { for (const name of Object.values(KEYS)) machine.press(name, false); });
  document.addEventListener('keydown', (e) => {
    if ((e.ctrlKey || e.metaKey) && e.key === 'Enter') { e.preventDefault(); buildPage(); }
    if ((e.ctrlKey || e.metaKey) && e.key === 'r') { e.preventDefault(); runPage(); }
  });
}

async function build(source, args, name) {
  const result = await toolchain.build(source, args, name);
  if (result.rom) {
    tvBuilt.set(result.rom, tvOf(args));
    builds.set(result.rom, result);
    lastBuilt = result;
  }
  return result;
}

// The running console's build.
function runningBuild() {
  const c = machine.console;
  return c && c.rom ? builds.get(c.rom) : null;
}

// {name: value} of a-z, the dim names and the kernel's variables of the
// running program (score as the number its six digits show).
function variables() {
  const built = runningBuild();
  if (!built) throw new Error('no program is running: build and run one first');
  const dims = [];
  for (const line of built.sideFile.split('\n')) {
    const m = /^([A-Za-z_][\w.]*)\s*=/.exec(line.trim());
    if (m && !LETTERS.includes(m[1])) dims.push(m[1]);
  }
  const out = {};
  for (const name of [...LETTERS, ...dims, ...KERNEL_VARIABLES]) {
    const address = built.symbols[name];
    if (address === undefined) continue;
    if (name === 'score') {
      const bcd = [0, 1, 2].map((i) => machine.ram(address + i));
      out.score = Number(bcd.map((b) => (b >> 4) * 10 + (b & 15)).map((d) => String(d).padStart(2, '0')).join(''));
    } else {
      out[name] = machine.ram(address);
    }
  }
  return out;
}

// The last build run from power-on for `frames` frames in a console of its
// own: each line's cycles and runs, and each frame's main loop and vblank
// line, as vexmor-build --profile counts them.
async function profile(frames) {
  if (!Number.isInteger(frames) || frames < 1) throw new Error(`profile needs a count of frames, not ${frames}`);
  const built = lastBuilt;
  if (!built) throw new Error('profile needs a good build: await vexmor.build(source)');
  const c = await emulator.Console.create(built.rom, tvBuilt.get(built.rom), built.profileMap);
  const clocks = 4 * built.budget.lines * 228;
  for (let done = 0; done < frames; done = Math.min(frames, done + 10)) {
    c.profiler.runFrames(Math.min(frames, done + 10), clocks);
    await yieldToPage();
  }
  return {
    lines: emulator.tallyRows(c.profiler.total).map(({ line, cycles, runs }) => ({ line, cycles, runs })),
    frames: c.profiler.frames.map(({ main, hook }) => ({ main, hook })),
  };
}

// The heat gutter, the frame bar and the variables, after frames ran.
let shown = 0;
function showDebugger(force = false) {
  const c = machine.console;
  const built = runningBuild();
  if (!c || !c.profiler || !built) return;
  if (!force && !machine.paused && c.frameCount - shown < 10) return;
  shown = c.frameCount;
  editor.setHeat(c.heat(), built.budget.main);
  editor.setCurrent(machine.paused ? c.line : 0);
  $('where').textContent = machine.paused ? `paused at line ${c.line}, frame ${c.profiler.frames.length + 1}` : '';
  $('pause').textContent = machine.paused ? 'Continue' : 'Pause';
  drawFrameBar(c.recentFrames, built.budget);
  const vars = variables();
  $('variables').innerHTML = Object.entries(vars).map(([name, value]) =>
    `<div><span class="name">${name}</span><span class="value">${value}</span>` +
    `<span class="hex">${name === 'score' ? '' : '$' + value.toString(16).toUpperCase().padStart(2, '0')}</span></div>`).join('');
}

// Each frame a pair of bars: the main loop's share of its budget (blue) and
// the vblank line's (violet); the line is 100 %; frames of the wrong line
// count have a red top.
function drawFrameBar(frames, budget) {
  const canvas = $('frame-bar');
  const g = canvas.getContext('2d');
  const full = 60;  // pixels for 100 % of a budget
  g.clearRect(0, 0, canvas.width, canvas.height);
  const width = canvas.width / 120;
  frames.forEach((f, i) => {
    const x = i * width;
    const main = Math.min(1.45, f.main / budget.main) * full;
    const hook = Math.min(1.45, f.hook / budget.hook) * full;
    const over = f.lines !== budget.lines || f.main > budget.main || f.hook > budget.hook;
    g.fillStyle = '#5b8def';
    g.fillRect(x, canvas.height - main, width / 2 - 0.5, main);
    g.fillStyle = '#b07be0';
    g.fillRect(x + width / 2, canvas.height - hook, width / 2 - 0.5, hook);
    if (over) {
      g.fillStyle = '#ff5b5b';
      g.fillRect(x, 0, width - 0.5, 6);
    }
  });
  g.fillStyle = '#e0a040';
  g.fillRect(0, canvas.height - full, canvas.width, 1);
  g.font = '11px sans-serif';
  g.fillText('100 % of the budget', 4, canvas.height - full - 4);
  g.fillStyle = '#5b8def';
  g.fillText('main loop', canvas.width - 150, 18);
  g.fillStyle = '#b07be0';
  g.fillText('vblank line', canvas.width - 90, 18);
}

// A line break or another control character in a name or an option would
// split it into more options of the build command.
const CONTROL = /[\x00-\x1f\x7f]/;

const api = {
  ready: toolchain.ready.then(() => undefined),
  // The command line's limits, lowered by tests: {seconds, sourceBytes, outputBytes}.
  limits: toolchain.limits,
  build: (source, options = {}) => {
    if (typeof source !== 'string') {
      return Promise.reject(new Error(`build needs the program's text (a string), not ${source}`));
    }
    const name = !Array.isArray(options) && typeof options === 'object' && options && options.name;
    if (name !== false && name !== undefined && name !== null &&
        (typeof name !== 'string' || !name || CONTROL.test(name) || /[/\\]/.test(name))) {
      return Promise.reject(new Error(`build's name is a file name such as 'game.bas', not ${JSON.stringify(name)}`));
    }
    const args = optionList(options);
    const bad = args.find((a) => CONTROL.test(a));
    if (bad !== undefined) {
      return Promise.reject(new Error(`an option of build holds a line break or a control character: ${JSON.stringify(bad)}`));
    }
    return build(source, args, name || 'game.bas');
  },
  // A ROM the page built runs on the TV system it was built for.
  run: (rom, options = {}) => machine.run(rom, (options && options.tv) || tvBuilt.get(rom) || 'ntsc',
    builds.has(rom) ? builds.get(rom).profileMap : '').then(applySwitches),
  frames: (n) => machine.frames(n),
  pixel: (x, y) => machine.pixel(x, y),
  ram: (address) => machine.ram(address),
  press: (name, down) => machine.press(name, down),
  setSwitch: (name, on) => machine.setSwitch(name, on),
  profile,
  breakAt: (line, on = true) => {
    const stop = machine.breakAt(line, on);
    editor.setBreakpoints(machine.breakpoints);
    return stop;
  },
  step: () => machine.step(),
  stepFrame: () => machine.stepFrame(),
  pause: () => machine.pause(),
  resume: () => machine.resume(),
  vars: variables,
  editor,
};
window.vexmor = api;
setUp();
toolchain.words().then((w) => editor.addWords([...w.keywords, ...w.tests]), () => undefined);
toolchain.ready.catch((e) => { $('status').textContent = `the toolchain did not load: ${e.message || e}`; });
