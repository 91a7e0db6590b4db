// The console in the page: a thin wrapper round the 6502.ts emulator that
// runs whole frames, keeps the last picture and answers pixel and RAM
// questions.
import Board from '6502.ts/lib/machine/stella/Board';
import Config from '6502.ts/lib/machine/stella/Config';
import CartridgeFactory from '6502.ts/lib/machine/stella/cartridge/CartridgeFactory';
import ArrayBufferSurface from '6502.ts/lib/video/surface/ArrayBufferSurface';
import WebAudioDriver from '6502.ts/lib/web/driver/WebAudio';
import { PALETTES } from './palettes.js';
import { LineProfiler, parseMap, tallyRows, MAIN, HOOK } from './line_profiler.js';
import { setJoystick, setSwitch, defaultSwitches } from './console_io.js';

export { tallyRows };

// Frames the live figures (heat gutter, frame bar) reach back.
const HEAT_FRAMES = 60;
const BAR_FRAMES = 120;

// Colour clocks in one NTSC frame (262 lines of 228); a frame that has not
// ended after four of these is cut off, so a ROM without VSYNC cannot hang
// the page.
const CLOCKS_PER_FRAME = 262 * 228;
const SLICE = 228 * 8;
const MAX_CLOCKS_PER_FRAME = 4 * CLOCKS_PER_FRAME;

const TV_MODES = { ntsc: 0, pal: 1, pal60: 1 };
// Lines after VSYNC where the emulator's surface starts. Left to itself it
// starts 30 lines after VBLANK goes off (or 40, PAL 48, after VSYNC), so a
// 262-line picture that starts 37 lines after VSYNC loses its first line or
// more; 30 keeps them. PAL's own start comes before its picture at line 63.
const FRAME_START = { ntsc: 30, pal: -1, pal60: 30 };

// Stella's colours (web/src/palettes.js, 0xRRGGBB) in the form the
// emulator's TIA draws with: 0xAABBGGRR, the bytes of an RGBA pixel.
const TIA_PALETTES = Object.fromEntries(Object.entries(PALETTES).map(([tv, colours]) => [tv,
  Uint32Array.from(colours, (c) => (0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff)) >>> 0)]));

// The page's speakers: one Web Audio driver for the two sound channels,
// bound to the console that plays (browsers start it at the first click or key).
let speakers = null;

export function sound(console, on) {
  if (typeof window === 'undefined' || !(window.AudioContext || window.webkitAudioContext)) return;
  if (!speakers) {
    speakers = new WebAudioDriver(2);
    speakers.init();
  }
  speakers.unbind();
  if (on && console) speakers.bind(console.board.getWaveformChannels());
}

export class Console {
  // Resolves to a console running `rom` (Uint8Array) from power-on; with
  // the build's profile map, every line's cycles are counted and the
  // console can stop on a line.
  static async create(rom, tv = 'ntsc', map = '') {
    const config = Config.create({ tvMode: TV_MODES[tv] ?? 0, frameStart: FRAME_START[tv] ?? FRAME_START.ntsc,
      enableAudio: true, randomSeed: 1 });
    const cartridge = await new CartridgeFactory().createCartridge(rom);
    const console = new Console(new Board(config, cartridge), tv);
    console.rom = rom;
    if (map) console.attachProfiler(rom, map);
    return console;
  }

  constructor(board, tv = 'ntsc') {
    this.board = board;
    this.frameCount = 0;
    this.picture = null;        // RGBA bytes of the last complete frame
    this.pictureTop = 0;        // its row where the beam left vertical blank
    this.width = 160;
    this.height = 0;
    // The emulator's own palettes are lighter than Stella's (PAL by about two
    // luminance steps); the page shows Stella's.
    board._tia._palette = TIA_PALETTES[tv] || TIA_PALETTES.ntsc;
    const frames = board._tia._frameManager;
    // PAL60: PAL colours (the emulator's PAL mode) in NTSC's 262-line frame,
    // whose lines the PAL mode would frame wrongly (a frame of 248 lines).
    if (tv === 'pal60') Object.assign(frames, { _vblankLines: 40, _kernelLines: 192, _overscanLines: 30 });
    const video = board.getVideoOutput();
    const w = video.getWidth(), h = video.getHeight();
    let top = 0;
    // The picture line 0 is the first line after VBLANK goes off; the
    // emulator's surface starts a few lines earlier (or later).
    const setVblank = frames.setVblank.bind(frames);
    frames.setVblank = (on) => {
      if (!on && frames.vblank) top = frames.isRendering() ? frames.getCurrentLine() : 0;
      setVblank(on);
    };
    video.setSurfaceFactory(() => ArrayBufferSurface.createFromArrayBuffer(w, h, new ArrayBuffer(w * h * 4)));
    video.newFrame.addHandler((surface) => {
      this.width = surface.getWidth();
      this.height = surface.getHeight();
      this.picture = new Uint8Array(surface.getUnderlyingBuffer().slice(0));
      this.pictureTop = top;
      this.frameCount++;
    });
    defaultSwitches(board);
    board.reset();
    this.profiler = null;
  }

  // Counts every line's cycles (line_profiler.js) and keeps the last
  // frames' figures for the heat gutter and the frame bar.
  attachProfiler(rom, map) {
    const profiler = new LineProfiler(this.board, rom, parseMap(map));
    this.profiler = profiler;
    this.breakpoints = new Set();
    this.hit = 0;            // the breakpoint the console stopped on
    this.line = 0;           // the line whose run began last
    this.lineStarted = false;
    this.recentFrames = [];  // {lines, main, hook, ...} of the last BAR_FRAMES frames
    this.recentRows = [];    // [[row, cycles]...] of the last HEAT_FRAMES frames
    profiler.onLineStart = (line) => {
      this.line = line;
      this.lineStarted = true;
      if (this.breakpoints.has(line)) this.hit = line;
    };
    profiler.onFrame = (record, tally) => {
      this.recentFrames.push(record);
      if (this.recentFrames.length > BAR_FRAMES) this.recentFrames.shift();
      const rows = [];
      for (const [row, entry] of tally.rows) rows.push([row, entry.cycles[MAIN] + entry.cycles[HOOK]]);
      this.recentRows.push(rows);
      if (this.recentRows.length > HEAT_FRAMES) this.recentRows.shift();
    };
  }

  // Each line's cycles a frame over the last frames: Map line -> cycles.
  heat() {
    const heat = new Map();
    if (!this.profiler || this.recentRows.length === 0) return heat;
    for (const rows of this.recentRows) {
      for (const [row, cycles] of rows) if (row > 0) heat.set(row, (heat.get(row) || 0) + cycles);
    }
    for (const [row, cycles] of heat) heat.set(row, cycles / this.recentRows.length);
    return heat;
  }

  // Runs until `done()`, a breakpoint (not with `ignoreBreaks`) or a frame's
  // worth of clocks; returns the breakpoint's line or 0.
  runUntil(done, ignoreBreaks = false) {
    this.hit = 0;
    this.profiler.run(() => done() || (!ignoreBreaks && this.hit !== 0), MAX_CLOCKS_PER_FRAME);
    return ignoreBreaks ? 0 : this.hit;
  }

  // Runs one frame (until the emulator hands over a picture); returns the
  // line of a breakpoint that stopped it first, or 0.
  frame() {
    const start = this.frameCount;
    if (this.profiler) return this.runUntil(() => this.frameCount !== start);
    for (let clocks = 0; this.frameCount === start && clocks < MAX_CLOCKS_PER_FRAME; clocks += SLICE) {
      this.board.tick(SLICE);
    }
    return 0;
  }

  // Runs to the start of the next run of a BASIC line (kernel code between
  // lines runs on); returns that line, or 0 when none began within a frame.
  stepLine() {
    this.lineStarted = false;
    this.runUntil(() => this.lineStarted, true);
    return this.lineStarted ? this.line : 0;
  }

  // Runs to the end of the frame in progress (where the program turns VSYNC
  // on); returns the line of a breakpoint that stopped it first, or 0.
  stepFrame() {
    const frames = this.profiler.frames.length;
    return this.runUntil(() => this.profiler.frames.length > frames);
  }

  // [r, g, b] at picture pixel x (0-159), picture line y; null outside.
  pixel(x, y) {
    const row = this.pictureTop + y;
    if (!this.picture || !Number.isInteger(x) || !Number.isInteger(y) || x < 0 || x >= this.width || y < 0 ||
        row >= this.height) {
      return null;
    }
    const at = (row * this.width + x) * 4;
    return [this.picture[at], this.picture[at + 1], this.picture[at + 2]];
  }

  // The byte the CPU reads at `address` (16 bits; the console decodes 13).
  ram(address) {
    if (!Number.isInteger(address) || address < 0 || address > 0xffff) return null;
    return this.board.getBus().peek(address & 0x1fff);
  }

  joystick(name, down) { return setJoystick(this.board, 0, name, down); }

  // Console switches: reset and select are buttons (down while held); color
  // is on for colour, difficulty0/1 on for A.
  console_switch(name, on) { return setSwitch(this.board, name, on); }
}
