// The build in the page: the build command's front end (WebAssembly), DASM
// (WebAssembly, from Debian's DASM source) and the build's report, in the
// same steps and with the same DASM options as vexmor-build.
import kernelFiles from 'vexmor-texts/kernel.js';  // packed by scripts/web.sh

const KERNEL_DIR = '/kernel';  // as in both modules' file systems

// Loads one of the WebAssembly builds' scripts (emscripten's, beside the
// page) and resolves to the factory it defines. A classic script, because a
// page opened from file:// may run those but not fetch.
function loadFactory(src, name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => resolve(window[name]);
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.head.appendChild(script);
  });
}
const createDasm = loadFactory('dasm.js', 'createDasm');

// Both the build module and DASM see the kernel in the same folder: the
// build module's rules for included files name kernel files by path.
function writeKernel(fs) {
  fs.mkdir(KERNEL_DIR);
  for (const [name, text] of Object.entries(kernelFiles)) fs.writeFile(`${KERNEL_DIR}/${name}`, text);
}

let module = null;
export const ready = loadFactory('vexmor_web.js', 'createVexmorModule').then((create) => create()).then((m) => {
  module = m;
  writeKernel(m.FS);
});

// Copies `text` into the module's memory as UTF-8; returns [pointer, bytes].
function moduleText(text) {
  const bytes = module.lengthBytesUTF8(text);
  const at = module._malloc(bytes + 1);
  module.stringToUTF8(text, at, bytes + 1);
  return [at, bytes];
}

function callText(fn, ...args) {
  const owned = [];
  const raw = args.map((a) => {
    if (typeof a !== 'string' && !(a instanceof Uint8Array)) return a;
    let at;
    if (typeof a === 'string') {
      [at] = moduleText(a);
    } else {
      at = module._malloc(Math.max(1, a.length));
      module.HEAPU8.set(a, at);
    }
    owned.push(at);
    return at;
  });
  try {
    return JSON.parse(module.UTF8ToString(fn(...raw)));
  } finally {
    for (const at of owned) module._free(at);
  }
}

// Runs DASM like vexmor-build does, with the arguments the module gives,
// on the files it generated (in the folder its arguments name).
async function assemble(front) {
  let output = '';
  const print = (line) => { output += line + '\n'; };
  const dasm = await (await createDasm)({ print, printErr: print, noInitialRun: true });
  const fs = dasm.FS;
  writeKernel(fs);
  fs.mkdir(front.folder);
  for (const [name, text] of Object.entries(front.files)) fs.writeFile(`${front.folder}/${name}`, text);
  fs.chdir(front.folder);
  let status;
  try {
    status = dasm.callMain(front.dasm);
  } catch (e) {
    status = typeof e.status === 'number' ? e.status : 1;
    if (typeof e.status !== 'number') output += String(e) + '\n';
  }
  const read = (name, encoding) => {
    try { return fs.readFile(name, encoding ? { encoding } : undefined); } catch (e) { return null; }
  };
  return { status, output, image: read(`${front.folder}/${front.image}`) || new Uint8Array(0),
    symbols: read(`${front.folder}/${front.symbols}`, 'utf8'), listing: read(`${front.folder}/${front.listing}`, 'utf8') };
}

// DASM's symbol file -> {name: address} (the kernel's names and the
// program's labels and variables).
function parseSymbols(text) {
  const symbols = {};
  for (const line of (text || '').split('\n')) {
    const m = /^(\S+)\s+([0-9a-fA-F]{1,8})\s/.exec(line);
    if (m && !line.startsWith('---')) symbols[m[1]] = parseInt(m[2], 16);
  }
  return symbols;
}

// Resolves to {ok, diagnostics, rom, free, banks, symbols, messages,
// summary, assembly}: `messages` are the lines vexmor-build prints, ending
// with a good build's summary (its ROM-space lines).
// `args` are the build command's options as typed (['--tv', 'pal']).
// Builds run one at a time: the report reads the front end's last result.
let queue = Promise.resolve();
export function build(source, args = [], name = 'game.bas') {
  const next = queue.then(() => buildNow(source, args, name));
  queue = next.catch(() => undefined);
  return next;
}

async function buildNow(source, args, name) {
  await ready;
  const front = callText(module._vexmor_front, [name, ...args].join('\n'), String(source),
    module.lengthBytesUTF8(String(source)));
  const result = { ok: false, diagnostics: front.diagnostics, rom: null, free: null, banks: {}, symbols: {},
    messages: [], summary: '', assembly: front.files['program.asm'] || '' };
  if (front.ok) {
    const run = await assemble(front);
    const report = callText(module._vexmor_report, run.status, run.output, run.image, run.image.length);
    result.diagnostics = result.diagnostics.concat(report.diagnostics);
    if (report.ok) {
      result.ok = true;
      result.rom = run.image;
      result.free = report.free;
      result.banks = report.banks;
      result.summary = report.summary;
      result.symbols = parseSymbols(run.symbols);
      // For the profiler and the debugger: whose code each ROM byte is.
      result.profileMap = callText(module._vexmor_profile_map, run.listing || '').map;
      result.source = String(source);
      result.sideFile = front.files['vexmor_variable_redefs.h'] || '';
      result.budget = report.budget;
    }
  }
  result.messages = result.diagnostics.map((d) => d.text);
  if (result.ok) result.messages.push(...result.summary.split('\n').filter(Boolean));
  return result;
}

// The dialect's words, from the compiler's own table.
export async function words() {
  await ready;
  return callText(module._vexmor_words);
}
