// The build in a Web Worker: the build command's front end (WebAssembly),
// DASM (WebAssembly, from Debian's DASM source) and the build's report, in
// the same steps and with the same DASM options as vexmor-build. The page
// (toolchain.js) stops the worker when a step runs past its time limit, so
// an asm block that never ends cannot freeze the page.
//
// The worker's script is the two WebAssembly builds' scripts (which define
// createVexmorModule and createDasm) followed by this bundle.
// Messages in:  {id, kind: 'build', source, args, name, outputBytes} | {id, kind: 'words'}
// Messages out: {kind: 'ready'} | {kind: 'failed', error} | {id, kind: 'stage', stage, line} |
//               {id, kind: 'result', result} | {id, kind: 'error', error}
import kernelFiles from 'vexmor-texts/kernel.js';  // packed by scripts/web.sh

const KERNEL_DIR = '/kernel';  // as in both modules' file systems

// Both the build module and DASM see the kernel in the same folder: the
// build module's rules for included files name kernel files by path.
function writeKernel(fs) {
  fs.mkdir(KERNEL_DIR);
  for (const [name, text] of Object.entries(kernelFiles)) fs.writeFile(`${KERNEL_DIR}/${name}`, text);
}

let module = null;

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

// DASM printed more than the build lets it: its run is cut short there.
class OutputLimit extends Error {}

// Runs DASM like vexmor-build does, with the arguments the module gives,
// on the files it generated (in the folder its arguments name).
async function assemble(front, outputBytes) {
  let output = '';
  let cut = false;
  const print = (line) => {
    if (cut) return;
    output += line + '\n';
    if (output.length > outputBytes) {
      cut = true;
      throw new OutputLimit();
    }
  };
  const dasm = await self.createDasm({ print, printErr: print, noInitialRun: true });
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
    if (typeof e.status !== 'number' && !cut) output += String(e) + '\n';
  }
  const read = (name, encoding) => {
    try { return fs.readFile(name, encoding ? { encoding } : undefined); } catch (e) { return null; }
  };
  return { status: cut ? -1 : status, output, cut, image: read(`${front.folder}/${front.image}`) || new Uint8Array(0),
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

async function build(id, { source, args, name, outputBytes }) {
  self.postMessage({ id, kind: 'stage', stage: 'front' });
  const front = callText(module._vexmor_front, [name, ...args].join('\n'), source, module.lengthBytesUTF8(source));
  const result = { ok: false, diagnostics: front.diagnostics, rom: null, free: null, banks: {}, symbols: {},
    messages: [], summary: '', assembly: front.files['program.asm'] || '' };
  if (front.ok) {
    self.postMessage({ id, kind: 'stage', stage: 'dasm', line: front.first_asm_block || 0,
      column: front.first_asm_column || 0 });
    const run = await assemble(front, outputBytes);
    const report = callText(module._vexmor_report, run.status, run.output, run.image, run.image.length,
      run.cut ? outputBytes : 0);
    result.diagnostics = report.diagnostics;  // the front end's too, capped as the command line prints them
    if (report.ok) {
      result.ok = true;
      result.rom = run.image;
      result.free = report.free;
      result.banks = report.banks;
      result.summary = report.summary;
      result.symbols = parseSymbols(run.symbols);
      // For the profiler and the debugger: whose code each ROM byte is.
      result.profileMap = callText(module._vexmor_profile_map, run.listing || '').map;
      result.source = source;
      result.sideFile = front.files['vexmor_variable_redefs.h'] || '';
      result.budget = report.budget;
    }
  }
  result.messages = result.diagnostics.map((d) => d.text);
  if (result.ok) result.messages.push(...result.summary.split('\n').filter(Boolean));
  self.postMessage({ id, kind: 'result', result }, result.rom ? [result.rom.buffer] : []);
}

self.onmessage = async ({ data }) => {
  try {
    if (data.kind === 'build') await build(data.id, data);
    else if (data.kind === 'words') self.postMessage({ id: data.id, kind: 'result', result: callText(module._vexmor_words) });
  } catch (e) {
    self.postMessage({ id: data.id, kind: 'error', error: String((e && e.message) || e) });
  }
};

self.createVexmorModule().then((m) => {
  module = m;
  writeKernel(m.FS);
  self.postMessage({ kind: 'ready' });
}, (e) => self.postMessage({ kind: 'failed', error: String((e && e.message) || e) }));
