// The page: editor, build and run buttons, messages, ROM report, download,
// examples, the console's switches and keyboard joystick, and the scripting
// interface `window.vexmor` that tests and embedding pages use.
import examples from 'vexmor-texts/examples.js';  // packed by scripts/web.sh
import { Editor } from './editor.js';
import { Machine } from './machine.js';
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

function store(key, value) {
  try {
    if (value === null) localStorage.removeItem(key); else localStorage.setItem(key, value);
  } catch (e) { /* storage off (file:// in some browsers) */ }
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
    $('status').textContent = result.ok ? 'built' : 'build failed';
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
    await machine.run(result.rom, tvOf(args));  // the TV system it was built for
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
  if (result.rom) tvBuilt.set(result.rom, tvOf(args));
  return result;
}

const api = {
  ready: toolchain.ready.then(() => undefined),
  build: (source, options = {}) => {
    if (typeof source !== 'string') {
      return Promise.reject(new Error(`build needs the program's text (a string), not ${source}`));
    }
    const name = !Array.isArray(options) && typeof options === 'object' && options && options.name;
    return build(source, optionList(options), name || 'game.bas');
  },
  // A ROM the page built runs on the TV system it was built for.
  run: (rom, options = {}) => machine.run(rom, (options && options.tv) || tvBuilt.get(rom) || 'ntsc').then(applySwitches),
  frames: (n) => machine.frames(n),
  pixel: (x, y) => machine.pixel(x, y),
  ram: (address) => machine.ram(address),
  press: (name, down) => machine.press(name, down),
  setSwitch: (name, on) => machine.setSwitch(name, on),
  editor,
};
window.vexmor = api;
setUp();
toolchain.words().then((w) => editor.addWords([...w.keywords, ...w.tests]), () => undefined);
toolchain.ready.catch((e) => { $('status').textContent = `the toolchain did not load: ${e.message || e}`; });
