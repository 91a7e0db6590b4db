// The console on the page: runs a ROM in the emulator at 60 frames a second
// while the page is visible, draws each frame on the canvas, and runs frames
// on request (tests, hidden pages) through the same emulator.
import * as emulator from './emulator.js';

const FRAME_MS = 1000 / 60;
const MAX_CATCH_UP = 4;   // frames run in one animation step after a stall
const BATCH = 10;         // frames between yields when frames(n) runs many

// Yields to the page between batches of frames. Timers are slowed to once a
// second in hidden pages; a message round trip is not.
function yieldToPage() {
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
    this.stopped = false;   // after a failed build: the last picture stays, the game does not run
    requestAnimationFrame((t) => this.tick(t));
  }

  // Starts `rom` from power-on; resolves when it runs.
  run(rom, tv = 'ntsc') {
    const bytes = rom instanceof Uint8Array ? rom : rom ? new Uint8Array(rom) : new Uint8Array(0);
    if (bytes.length === 0) {
      return Promise.reject(new Error('run needs the ROM of a good build: (await vexmor.build(source)).rom'));
    }
    this.starting = emulator.Console.create(bytes, tv).then((c) => {
      this.console = c;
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
    emulator.sound(this.console, this.soundOn && this.manual === 0 && !this.stopped);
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
    if (!this.console || this.manual > 0 || this.stopped) return;
    const due = Math.floor((now - this.clockStart) / FRAME_MS) - this.clockFrames;
    if (due > MAX_CATCH_UP) {
      this.restartClock();  // after a stall (hidden tab, debugger) start afresh
      return;
    }
    for (let i = 0; i < due; i++) this.console.frame();
    this.clockFrames += Math.max(0, due);
    if (due > 0) this.draw();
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
      for (let done = 0; done < n; done += BATCH) {
        for (let i = 0; i < Math.min(BATCH, n - done); i++) this.console.frame();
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
    return this.console ? this.console.console_switch(name, on) : false;
  }
}
