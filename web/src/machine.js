// The console on the page: runs a ROM in the emulator at 60 frames a second
// while the page is visible, draws each frame on the canvas, and runs frames
// on request (tests, hidden pages) through the same emulator.
import * as emulator from './emulator.js';
import { SWITCHES } from './console_io.js';

const FRAME_MS = 1000 / 60;
const MAX_CATCH_UP = 4;   // frames run in one animation step after a stall
const BATCH = 10;         // frames between yields when frames(n) runs many
// The images the console takes: 2 and 4 KB, and the bank-switched 8 to 32 KB.
const CARTRIDGE_SIZES = [2048, 4096, 8192, 16384, 32768];

// Yields to the page between batches of frames. Timers are slowed to once a
// second in hidden pages; a message round trip is not.
export function yieldToPage() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

export class Machine {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.console = null;
    this.starting = Promise.resolve();
    this.manual = 0;        // frames(n) calls in progress: the clock waits
    this.clockStart = 0;
    this.clockFrames = 0;
    this.held = new Set();
    this.soundOn = true;
    this.paused = false;
    this.breakpoints = new Set();  // BASIC lines the console stops on
    this.waiting = [];             // {line, resolve, reject} of breakAt() promises
    this.onUpdate = null;          // () after frames ran or the console stopped
    this.stopped = false;   // after a failed build: the last picture stays, the game does not run
    requestAnimationFrame((t) => this.tick(t));
  }

  // Starts `rom` from power-on; resolves when it runs. With the build's
  // profile map the console counts each line's cycles and stops on breakpoints.
  run(rom, tv = 'ntsc', map = '') {
    let bytes = new Uint8Array(0);
    try {
      bytes = rom instanceof Uint8Array ? rom : rom ? new Uint8Array(rom) : bytes;
    } catch (e) { /* not bytes */ }
    if (bytes.length === 0) {
      return Promise.reject(new Error('run needs the ROM of a good build: (await vexmor.build(source)).rom'));
    }
    if (!CARTRIDGE_SIZES.includes(bytes.length)) {
      return Promise.reject(new Error(`run needs the ROM of a good build, a cartridge image of 2, 4, 8, 16 or 32 KB, ` +
        `not ${bytes.length} bytes`));
    }
    this.starting = emulator.Console.create(bytes, tv, map).then((c) => {
      this.console = c;
      if (c.profiler) c.breakpoints = this.breakpoints;
      this.refuseUnreachable();
      this.paused = false;
      this.stopped = false;
      this.updateSound();
      for (const name of this.held) c.joystick(name, true);
      this.restartClock();
      this.draw();
    });
    return this.starting;
  }

  // Sound plays while the console runs in time: not while frames(n) runs
  // frames ahead, nor when sound is off.
  setSound(on) {
    this.soundOn = on;
    this.updateSound();
  }

  updateSound() {
    emulator.sound(this.console, this.soundOn && this.manual === 0 && !this.stopped && !this.paused);
  }

  // Stops the game in the page's clock (and its sound), keeping its last
  // picture; frames(n) still runs it on request. run() starts anew.
  stop() {
    this.stopped = true;
    this.updateSound();
  }

  restartClock() {
    this.clockStart = performance.now();
    this.clockFrames = 0;
  }

  tick(now) {
    requestAnimationFrame((t) => this.tick(t));
    if (!this.console || this.manual > 0 || this.stopped || this.paused) return;
    const due = Math.floor((now - this.clockStart) / FRAME_MS) - this.clockFrames;
    if (due > MAX_CATCH_UP) {
      this.restartClock();  // after a stall (hidden tab, debugger) start afresh
      return;
    }
    for (let i = 0; i < due && !this.paused; i++) this.afterRun(this.console.frame());
    this.clockFrames += Math.max(0, due);
    if (due > 0) this.draw();
  }

  // After a run that may have stopped on breakpoint `line` (0: it did not).
  afterRun(line) {
    if (!line) return;
    this.paused = true;
    this.updateSound();
    const where = this.where();
    this.waiting = this.waiting.filter((w) => {
      if (w.line !== line) return true;
      w.resolve(where);
      return false;
    });
  }

  // Where the paused console stands: {line, frame}.
  where() {
    const c = this.console;
    return { line: c && c.profiler ? c.line : 0, frame: c && c.profiler ? c.profiler.frames.length + 1 : 0 };
  }

  // Breakpoint on a BASIC line (on: true) or off; resolves to where the
  // console stopped the next time it reaches the line. Rejects at once when
  // the running program can never stop there (the line has no code), or,
  // set before a run, when the program run next cannot.
  breakAt(line, on = true) {
    if (!Number.isInteger(line) || line < 1) throw new Error(`breakAt needs a line number, not ${line}`);
    if (!on) {
      this.breakpoints.delete(line);
      return Promise.resolve(null);
    }
    const problem = this.unreachable(line);
    if (problem) return Promise.reject(new Error(problem));
    this.breakpoints.add(line);
    return new Promise((resolve, reject) => this.waiting.push({ line, resolve, reject }));
  }

  // Why the running program can never stop on `line`, or '' (also when no
  // program runs yet).
  unreachable(line) {
    const c = this.console;
    if (!c) return '';
    if (!c.profiler) {
      return 'the running ROM has no map of its BASIC lines: run a ROM the page built (vexmor.build) to stop on a line';
    }
    if (c.profiler.map.lines.has(line)) return '';
    return `line ${line} has no code to stop on: it is past the program's end or holds no statement that runs ` +
      '(a blank line, a rem, a dim, a label alone); set the breakpoint on a line with a statement';
  }

  // A new program: the breakpoints waiting on lines it cannot stop on fail.
  refuseUnreachable() {
    this.waiting = this.waiting.filter((w) => {
      const problem = this.unreachable(w.line);
      if (problem) w.reject(new Error(problem));
      return !problem;
    });
  }

  debuggable() {
    if (!this.console || !this.console.profiler) throw new Error('no program is running: build and run one first');
    return this.console;
  }

  pause() {
    this.debuggable();
    this.paused = true;
    this.updateSound();
    this.draw();
    return this.where();
  }

  resume() {
    this.debuggable();
    this.paused = false;
    this.restartClock();
    this.updateSound();
  }

  // Pauses, then runs to the next BASIC line's start; resolves to {line, frame}.
  async step() {
    await this.starting;
    const c = this.debuggable();
    this.paused = true;
    this.updateSound();
    c.stepLine();
    this.draw();
    return this.where();
  }

  // Pauses, then runs to the end of the frame in progress (or a breakpoint).
  async stepFrame() {
    await this.starting;
    const c = this.debuggable();
    this.paused = true;
    this.updateSound();
    this.afterRun(c.stepFrame());
    this.draw();
    return this.where();
  }

  // Runs n frames now, without waiting for the display; resolves to the
  // number of frames the console has run.
  async frames(n) {
    if (!Number.isInteger(n) || n < 0) throw new Error(`frames needs a count of frames, not ${n}`);
    await this.starting;
    if (!this.console) throw new Error('no program is running: build and run one first');
    this.manual++;
    this.updateSound();
    try {
      // From where the console stands; a breakpoint ends the run early, with
      // the console paused there.
      this.paused = false;
      for (let done = 0; done < n && !this.paused; done += BATCH) {
        for (let i = 0; i < Math.min(BATCH, n - done) && !this.paused; i++) this.afterRun(this.console.frame());
        if (n - done > BATCH) await yieldToPage();
      }
    } finally {
      this.manual--;
      this.restartClock();
      this.updateSound();
    }
    this.draw();
    return this.console.frameCount;
  }

  draw() {
    const c = this.console;
    if (this.onUpdate) this.onUpdate();
    if (!c || !c.picture) return;
    if (this.canvas.width !== c.width || this.canvas.height !== c.height) {
      this.canvas.width = c.width;
      this.canvas.height = c.height;
    }
    this.context.putImageData(new ImageData(new Uint8ClampedArray(c.picture.buffer), c.width, c.height), 0, 0);
  }

  pixel(x, y) { return this.console ? this.console.pixel(x, y) : null; }

  ram(address) { return this.console ? this.console.ram(address) : null; }

  // Joystick 0: up, down, left, right, fire. Held across a new run.
  press(name, down) {
    if (!['up', 'down', 'left', 'right', 'fire'].includes(name)) throw new Error(`no joystick direction '${name}'`);
    if (down) this.held.add(name); else this.held.delete(name);
    if (this.console) this.console.joystick(name, down);
  }

  // Console switches: reset, select, color, difficulty0, difficulty1.
  setSwitch(name, on) {
    if (!SWITCHES.includes(name)) throw new Error(`no console switch '${name}': ${SWITCHES.join(', ')}`);
    return this.console ? this.console.console_switch(name, on) : false;
  }
}
