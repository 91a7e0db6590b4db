// vexmor-build's profiler under Node: `node vexmor_profile.js REQUEST`. The
// request (written by the build, profile_run.h) holds the image's path, the
// profile map, the run's length and the input steps; the figures go to
// standard output one record a line, and a failure is one "error" line and
// exit status 1.
import { readFileSync } from 'node:fs';
import Board from '6502.ts/lib/machine/stella/Board';
import Config from '6502.ts/lib/machine/stella/Config';
import CartridgeFactory from '6502.ts/lib/machine/stella/cartridge/CartridgeFactory';
import { LineProfiler, parseMap, tallyRows } from './line_profiler.js';
import { setJoystick, setSwitch, defaultSwitches } from './console_io.js';

const TV_MODES = { ntsc: 0, pal: 1, pal60: 1 };
// A frame with no VSYNC for this many frames' time ends anyway, so a
// program that stopped calling drawscreen cannot hang the run.
const FRAMES_WITHOUT_SYNC = 4;

function fail(message) {
  process.stdout.write(`error ${message}\n`);
  process.exit(1);
}

function readRequest(path) {
  const request = { tv: 'ntsc', frames: 0, expected: 262, settle: 3, steps: [], map: '' };
  const mapLines = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    switch (words[0]) {
      case 'rom': request.rom = line.trim().slice(4); break;
      case 'tv': request.tv = words[1]; break;
      case 'frames': request.frames = parseInt(words[1], 10); break;
      case 'expected': request.expected = parseInt(words[1], 10); break;
      case 'settle': request.settle = parseInt(words[1], 10); break;
      // step FRAME joystick STICK NAME 0|1 / switch NAME 0|1 / wait ADDRESS OP VALUE LIMIT SOURCE_LINE
      case 'step': request.steps.push(words.slice(1)); break;
      default: mapLines.push(line);
    }
  }
  request.map = mapLines.join('\n');
  return request;
}

const COMPARE = {
  '=': (a, b) => a === b, '!=': (a, b) => a !== b, '<': (a, b) => a < b, '>': (a, b) => a > b,
  '<=': (a, b) => a <= b, '>=': (a, b) => a >= b,
};

// The input steps in order; a wait holds the later steps back until its
// condition holds after a frame, and their frames count from there.
class Steps {
  constructor(board, steps) {
    this.board = board;
    this.steps = steps;
    this.next = 0;
    this.mark = 0;       // frame the last wait ended on (0: power-on)
    this.waitFrom = -1;  // frame the wait in progress began
  }

  // After `frames` frames have run.
  apply(frames) {
    while (this.next < this.steps.length) {
      const [at, kind, ...args] = this.steps[this.next];
      if (frames - this.mark < parseInt(at, 10)) return;
      if (kind === 'joystick') {
        setJoystick(this.board, parseInt(args[0], 10), args[1], args[2] === '1');
      } else if (kind === 'switch') {
        setSwitch(this.board, args[0], args[1] === '1');
      } else if (kind === 'wait') {
        const [address, op, value, limit, sourceLine] = args;
        if (this.waitFrom < 0) this.waitFrom = frames;
        const byte = this.board.getBus().peek(parseInt(address, 10));
        if (!COMPARE[op](byte, parseInt(value, 10))) {
          if (frames - this.waitFrom >= parseInt(limit, 10)) {
            fail(`wait ${sourceLine} ${frames} ${byte}`);
          }
          return;
        }
        this.mark = frames;
        this.waitFrom = -1;
      }
      this.next++;
    }
  }

  // The wait in progress, if any, as its step.
  waiting() {
    const step = this.steps[this.next];
    return step && step[1] === 'wait' ? step : null;
  }
}

function print(records) {
  process.stdout.write(records.join('\n') + '\n');
}

async function main() {
  const request = readRequest(process.argv[2]);
  const rom = new Uint8Array(readFileSync(request.rom));
  const map = parseMap(request.map);
  const config = Config.create({ tvMode: TV_MODES[request.tv] ?? 0, enableAudio: false, randomSeed: 1 });
  const board = new Board(config, await new CartridgeFactory().createCartridge(rom));
  defaultSwitches(board);
  const profiler = new LineProfiler(board, rom, map);
  const steps = new Steps(board, request.steps);
  steps.apply(0);

  // The frame of the program's largest time, and the long frame furthest
  // from the TV's line count, with their rows. As by --check-frames, the
  // first frames and the last are not judged: Stella counts a frame before
  // the first sync, so its first `settle` frames are frames 1 and 2 here.
  let worst = null, long = null;
  profiler.onFrame = (record, tally) => {
    const number = profiler.frames.length;
    if (number >= request.settle && number < request.frames) {
      if (!worst || record.main + record.hook > worst.record.main + worst.record.hook) {
        worst = { number, record, tally: tally.copy() };
      }
      const off = Math.abs(record.lines - request.expected);
      if (off > 0 && (!long || off > Math.abs(long.record.lines - request.expected))) {
        long = { number, record, tally: tally.copy() };
      }
    }
    steps.apply(number);
  };
  profiler.runFrames(request.frames, FRAMES_WITHOUT_SYNC * request.expected * 228);
  const waiting = steps.waiting();
  if (waiting) fail(`wait ${waiting[6]} ${profiler.frames.length} -1`);

  const out = [];
  profiler.frames.forEach((f) => out.push(`frame ${f.lines} ${f.main} ${f.hook} ${f.drawing} ${f.startup} ${f.synced ? 1 : 0}`));
  for (const row of tallyRows(profiler.total)) out.push(`row ${row.line} ${row.cycles} ${row.runs} ${row.main} ${row.hook}`);
  for (const [name, frame] of [['worst', worst], ['long', long]]) {
    if (!frame) continue;
    out.push(`${name} ${frame.number}`);
    for (const row of tallyRows(frame.tally)) out.push(`${name}row ${row.line} ${row.cycles} ${row.main} ${row.hook}`);
  }
  out.push('done');
  print(out);
}

main().catch((e) => fail(String(e && e.message ? e.message : e).replace(/\n/g, ' ')));
