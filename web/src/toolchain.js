// The build in the page: the work runs in a Web Worker (build_worker.js),
// with the command line's limits, so the page stays responsive whatever the
// program does: a source of at most 16 MB, DASM printing at most 4 MB, and
// each step (the front end, then DASM) at most a minute; a step past its
// time has its worker stopped, and the build fails with the command line's
// message. Builds run one at a time.
import workerScript from 'vexmor-worker';  // the worker's whole script, built by scripts/web.sh

// The command line's limits (vexmor-build); tests and embedding pages may
// lower them.
export const limits = { seconds: 60, sourceBytes: 16 << 20, outputBytes: 4 << 20 };

const workerUrl = URL.createObjectURL(new Blob([workerScript], { type: 'text/javascript' }));
let worker = null;
let started = null;   // resolves when the worker's modules are loaded
let listener = null;  // the running request's handler of the worker's messages

function startWorker() {
  worker = new Worker(workerUrl);
  started = new Promise((resolve, reject) => {
    worker.onmessage = ({ data }) => {
      if (data.kind === 'ready') resolve();
      else if (data.kind === 'failed') reject(new Error(data.error));
      else if (listener) listener(data);
    };
    worker.onerror = (e) => {
      e.preventDefault();
      const error = new Error(e.message || 'the build\'s worker stopped');
      reject(error);
      if (listener) listener({ kind: 'error', error: error.message });
    };
  });
  return started;
}
export const ready = startWorker();

// A failed build with one message: of the tool itself (`file`
// 'vexmor-build'), or of the source `file` on `line` (0: about the whole file).
function refused(message, file = 'vexmor-build', line = 0, column = 0) {
  const text = `${file}${line > 0 ? `:${line}${column > 0 ? `:${column}` : ''}` : ''}: error: ${message}`;
  const diagnostic = { line, column, severity: 'error', message, file: file === 'vexmor-build' ? file : '', text };
  return { ok: false, diagnostics: [diagnostic], rom: null, free: null, banks: {}, symbols: {},
    messages: [text], summary: '', assembly: '', stopped: message };
}

let nextId = 1;
// Sends `request` and resolves to its result. `onTimeout(stage, line, column)`
// makes the result of a step that ran out of time.
function ask(request, onTimeout) {
  return started.then(() => new Promise((resolve, reject) => {
    const id = nextId++;
    let timer = null;
    const arm = (stage, line, column) => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        listener = null;
        worker.terminate();
        startWorker().catch(() => undefined);
        resolve(onTimeout(stage, line, column));
      }, limits.seconds * 1000);
    };
    listener = (data) => {
      if (data.id !== undefined && data.id !== id) return;
      if (data.kind === 'stage') return arm(data.stage, data.line, data.column);
      clearTimeout(timer);
      listener = null;
      if (data.kind === 'result') resolve(data.result);
      else reject(new Error(data.error));
    };
    arm('front', 0);
    worker.postMessage({ ...request, id, outputBytes: limits.outputBytes });
  }));
}

const seconds = (n) => `${n} second${n === 1 ? '' : 's'}`;

// Resolves to {ok, diagnostics, rom, free, banks, symbols, messages,
// summary, assembly} (and `stopped`, what stopped a build the page cut
// short): `messages` are the lines vexmor-build prints, ending with a good
// build's summary (its ROM-space lines). `args` are the build command's
// options as typed (['--tv', 'pal']).
export function build(source, args = [], name = 'game.bas') {
  return queued(() => buildNow(String(source), args, name));
}

// Requests go to the worker one at a time.
let queue = Promise.resolve();
function queued(f) {
  const next = queue.then(f);
  queue = next.catch(() => undefined);
  return next;
}

function buildNow(source, args, name) {
  const bytes = new TextEncoder().encode(source).length;
  if (bytes > limits.sourceBytes) {
    return Promise.resolve(refused(`is ${bytes} bytes long; a BASIC program may have at most ` +
      `${limits.sourceBytes >> 20} MB`, name));
  }
  return ask({ kind: 'build', source, args, name }, (stage, line, column) => {
    if (stage !== 'dasm') return refused(`the build did not finish within ${seconds(limits.seconds)}`);
    const text = `DASM did not finish within ${seconds(limits.seconds)}`;
    if (line === 0) return refused(text);
    return refused(`${text}; look for code in an asm block that never ends (a repeat or a macro that calls itself)`,
      name, line, column);
  });
}

// The dialect's words, from the compiler's own table.
export function words() {
  return queued(() => ask({ kind: 'words' }, () => ({ keywords: [], tests: [] })));
}
