// The cost of every BASIC line, counted in a running 6502.ts console, cycle
// for cycle. The same code runs in the page (the heat gutter, the frame bar,
// the debugger) and under Node for `vexmor-build --profile`, so both give
// the same figures for the same ROM.
//
// The build's map says, for each byte of the image, whose code it is: a
// BASIC line, the frame drawing (drawscreen and the picture loop), or a
// kernel routine. A routine's time goes to the line that called it; the
// drawing's to a row of its own, except the program's vblank line, which
// drawscreen calls and whose lines count as themselves. Every cycle from
// power-on lands in exactly one row, and in exactly one frame: frames end
// where the program turns VSYNC on.

// Rows that are not BASIC lines.
export const DRAWING = 'drawscreen';  // the frame drawn by drawscreen
export const STARTUP = 'startup';     // power-on, before the program's first line

const DRAWING_ROW = -1;
const STARTUP_ROW = -2;
const ROUTINE = 0;  // a map entry: kernel code, charged to the line that runs it

const OPCODE_JSR = 0x20;
const OPCODE_JMP = 0x4c;
const OPCODE_RTS = 0x60;

// The map as the build writes it (profile_map.h): "size N", then
// "line L START END" and "drawscreen START END" ranges of image offsets (hex,
// END exclusive), and "entry L OFFSET" where each line's code begins.
// `lines` holds the BASIC lines that have code.
export function parseMap(text) {
  const lines = text.split('\n');
  let size = 0;
  for (const line of lines) {
    const [word, value] = line.trim().split(/\s+/);
    if (word === 'size') size = parseInt(value, 10);
  }
  if (!(size > 0)) throw new Error('the profile map has no image size');
  const rowAt = new Int32Array(size);
  const entries = new Uint8Array(size);
  const coded = new Set();
  for (const line of lines) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'line' || words[0] === 'drawscreen') {
      const row = words[0] === 'line' ? parseInt(words[1], 10) : DRAWING_ROW;
      if (words[0] === 'line') coded.add(row);
      const [start, end] = words.slice(words[0] === 'line' ? 2 : 1).map((w) => parseInt(w, 16));
      rowAt.fill(row, Math.max(0, start), Math.min(size, end));
    } else if (words[0] === 'entry') {
      const at = parseInt(words[2], 16);
      if (at >= 0 && at < size) entries[at] = 1;
    }
  }
  return { size, rowAt, entries, lines: coded };
}

// The banks of a cartridge of 6502.ts, to tell which one is selected.
function bankTables(cartridge) {
  if (cartridge._banks) return cartridge._banks;
  const banks = [];
  for (let i = 0; cartridge['_bank' + i]; i++) banks.push(cartridge['_bank' + i]);
  return banks;
}

export function rowName(row) {
  return row === DRAWING_ROW ? DRAWING : row === STARTUP_ROW ? STARTUP : row;
}

// Parts of the program's time in a frame.
export const MAIN = 0;     // the main loop, between drawscreen calls
export const HOOK = 1;     // the vblank line, called by drawscreen
const DRAW = 2;            // drawscreen itself
const POWER_ON = 3;        // start-up

// Per-row figures of one frame or of the whole run: cycles[part] by row.
class Tally {
  constructor() { this.rows = new Map(); }
  add(row, part, cycles) {
    let entry = this.rows.get(row);
    if (!entry) this.rows.set(row, (entry = { cycles: [0, 0, 0, 0], runs: 0 }));
    entry.cycles[part] += cycles;
    return entry;
  }
  copy() {
    const copy = new Tally();
    for (const [row, entry] of this.rows) copy.rows.set(row, { cycles: entry.cycles.slice(), runs: entry.runs });
    return copy;
  }
}

export class LineProfiler {
  // `board` a 6502.ts Board, `rom` the image's bytes, `map` from parseMap.
  constructor(board, rom, map) {
    this.board = board;
    this.rom = rom;
    this.map = map;
    this.cpu = board.getCpu();
    this.cartridge = board._cartridge;
    this.banks = bankTables(this.cartridge);
    this.mask = Math.min(map.size, 0x1000) - 1;  // a 2 KB image shows twice in the 4 KB window
    this.cycles = 0;            // CPU cycles since power-on
    this.total = new Tally();   // the whole run
    this.frame = new Tally();   // the frame in progress
    this.frames = [];           // one {lines, main, hook, drawing, startup} a finished frame
    this.frameStart = 0;        // cycle the frame in progress began
    this.onFrame = null;        // (frame record, its Tally) after each frame
    this.onLineStart = null;    // (line) before the first instruction of a run of a line
    this.current = STARTUP_ROW; // the line whose code ran last: routines are charged to it
    this.drawing = false;       // inside drawscreen
    this.inHook = false;        // inside drawscreen, in the program's vblank line
    this.leavingDrawing = false;
    this.row = STARTUP_ROW;
    this.part = POWER_ON;
    this.started = 0;           // cycle it began
    this.vsync = false;
    this.pendingBoundary = -1;  // cycle where VSYNC went on, inside the instruction running
    this.carry = null;          // the part of that instruction after the frame's end
    this.stopped = false;
    this.stopWhen = null;       // (line or 0) -> true stops before the next instruction
    this._patch();
  }

  _patch() {
    const cpu = this.cpu;
    const fetch = cpu._fetch.bind(cpu);
    cpu._fetch = () => {
      this._instruction(cpu.state.p);
      fetch();
    };
    const tia = this.board._tia;
    const write = tia.write.bind(tia);
    tia.write = (address, value) => {
      if ((address & 0x3f) === 0) {
        const on = (value & 0x02) !== 0;
        if (on && !this.vsync) this.pendingBoundary = this.cycles;
        this.vsync = on;
      }
      write(address, value);
    };
  }

  // Image offset of an address in the cartridge's space, in the bank
  // selected now; -1 outside the cartridge (RAM, registers).
  offset(address) {
    if (!(address & 0x1000)) return -1;
    const banks = this.banks;
    const bank = banks.length ? Math.max(0, banks.indexOf(this.cartridge._bank)) : 0;
    const at = bank * 0x1000 + (address & this.mask);
    return at < this.map.size ? at : -1;
  }

  _charge(row, part, cycles) {
    if (cycles <= 0) return;
    this.total.add(row, part, cycles);
    this.frame.add(row, part, cycles);
  }

  // Before each instruction: charges the one before it, then decides whose
  // the new one is.
  _instruction(pc) {
    const now = this.cycles;
    if (this.carry) {
      this._charge(this.carry.row, this.carry.part, this.carry.cycles);
      this.carry = null;
    }
    if (this.pendingBoundary >= 0) {
      // VSYNC went on inside the instruction just done: the frame ends there.
      // The rest of that instruction is the next frame's, charged when the run
      // goes on (a run stopped at the frame's end leaves it out).
      const boundary = this.pendingBoundary;
      this.pendingBoundary = -1;
      this._charge(this.row, this.part, boundary - this.started);
      this._endFrame(boundary);
      this.carry = { row: this.row, part: this.part, cycles: now - boundary };
    } else {
      this._charge(this.row, this.part, now - this.started);
    }
    this.started = now;
    const at = this.offset(pc);
    const kind = at >= 0 ? this.map.rowAt[at] : ROUTINE;
    if (this.leavingDrawing) {
      this.leavingDrawing = false;
      this.drawing = kind === DRAWING_ROW;
    }
    if (kind > 0) {
      const line = kind;
      const run = this.map.entries[at] === 1 || (this.current !== line && !this._returnsInto(line, at));
      this.current = line;
      this.inHook = this.drawing;
      this.row = line;
      this.part = this.drawing ? HOOK : MAIN;
      if (run) {
        this.total.add(line, this.part, 0).runs++;
        this.frame.add(line, this.part, 0).runs++;
        if (this.onLineStart) this.onLineStart(line);
      }
    } else if (kind === DRAWING_ROW) {
      this.drawing = true;
      this.inHook = false;
      this.row = DRAWING_ROW;
      this.part = DRAW;
      if (this.rom[at] === OPCODE_RTS) this.leavingDrawing = true;
    } else if (this.drawing && !this.inHook) {
      this.row = DRAWING_ROW;
      this.part = DRAW;
    } else {
      this.row = this.current;
      this.part = this.drawing ? HOOK : this.current === STARTUP_ROW ? POWER_ON : MAIN;
    }
    if (this.stopWhen && this.stopWhen(kind > 0 ? kind : 0)) this.stopped = true;
  }

  // A return into `line` from a routine it called (also from drawscreen, or
  // a BASIC subroutine): the instruction before the landing place is a jsr,
  // or the jmp of a far gosub, of the same line. Jumps from other lines land
  // only on a line's first instruction.
  _returnsInto(line, at) {
    const call = at - 3;
    if (call < 0 || call >> 12 !== at >> 12) return false;
    return (this.rom[call] === OPCODE_JSR || this.rom[call] === OPCODE_JMP) && this.map.rowAt[call] === line;
  }

  _endFrame(boundary) {
    const cycles = boundary - this.frameStart;
    const rows = this.frame.rows;
    let main = 0, hook = 0, drawing = 0, startup = 0;
    for (const entry of rows.values()) {
      main += entry.cycles[MAIN];
      hook += entry.cycles[HOOK];
      drawing += entry.cycles[DRAW];
      startup += entry.cycles[POWER_ON];
    }
    const record = { lines: Math.round(cycles / 76), cycles, main, hook, drawing, startup, synced: true };
    this.frames.push(record);
    if (this.onFrame) this.onFrame(record, this.frame);
    this.frame = new Tally();
    this.frameStart = boundary;
  }

  // Ends the frame in progress where the run stands, for a program that
  // stopped making syncs: what ran so far is charged to it.
  cutFrame() {
    this._charge(this.row, this.part, this.cycles - this.started);
    this.started = this.cycles;
    this._endFrame(this.cycles);
    this.frames[this.frames.length - 1].synced = false;
  }

  // Runs until `count` frames have ended; a frame with no VSYNC for
  // `maxClocks` colour clocks is cut off there, so a program that stopped
  // calling drawscreen cannot hang the run.
  runFrames(count, maxClocks) {
    while (this.frames.length < count) {
      const before = this.frames.length;
      this.run(() => this.frames.length > before, maxClocks);
      if (this.frames.length === before) this.cutFrame();
    }
  }

  // Runs the console until `stop()` (asked before each instruction) says
  // so, or `maxClocks` colour clocks have passed. Returns true when stopped.
  run(stop, maxClocks = Infinity) {
    const board = this.board;
    const cpu = this.cpu;
    this.stopWhen = stop;
    this.stopped = false;
    let lastState = cpu.executionState;
    for (let clocks = 0; !this.stopped && clocks < maxClocks; clocks++) {
      board._cycle();
      if (board._subClock === 0) {
        this.cycles++;
        board._cpuCycles++;
      }
      if (lastState !== cpu.executionState) {
        lastState = cpu.executionState;
        if (lastState === 1) board._cartridge.notifyCpuCycleComplete();
      }
    }
    this.stopWhen = null;
    return this.stopped;
  }

}

// Rows of a tally as plain records, costliest first: {line, cycles, runs,
// main, hook} (line a number or a word such as 'drawscreen').
export function tallyRows(tally) {
  const rows = [];
  for (const [row, entry] of tally.rows) {
    const [main, hook, draw, power] = entry.cycles;
    rows.push({ line: rowName(row), cycles: main + hook + draw + power, runs: entry.runs, main, hook });
  }
  rows.sort((a, b) => b.cycles - a.cycles || String(a.line).localeCompare(String(b.line), 'en', { numeric: true }));
  return rows;
}
