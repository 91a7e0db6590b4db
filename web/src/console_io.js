// The console's joysticks and switches on a 6502.ts board, by the names the
// page and the input files use.

// Joystick `stick` (0 or 1): up, down, left, right, fire. False for another name.
export function setJoystick(board, stick, name, down) {
  const joystick = stick === 1 ? board.getJoystick1() : board.getJoystick0();
  const buttons = { up: joystick.getUp(), down: joystick.getDown(), left: joystick.getLeft(),
    right: joystick.getRight(), fire: joystick.getFire() };
  if (!Object.hasOwn(buttons, name)) return false;  // not '__proto__' either
  const button = buttons[name];
  button.toggle(!!down);
  return true;
}

// The names of the console's switches.
export const SWITCHES = ['reset', 'select', 'color', 'difficulty0', 'difficulty1'];

// Console switches: reset and select are buttons (on while held); color is
// on for colour, difficulty0/1 on for A. False for another name.
export function setSwitch(board, name, on) {
  const panel = board.getControlPanel();
  const switches = { reset: panel.getResetButton(), select: panel.getSelectSwitch(), color: panel.getColorSwitch(),
    difficulty0: panel.getDifficultySwitchP0(), difficulty1: panel.getDifficultySwitchP1() };
  if (!Object.hasOwn(switches, name)) return false;  // not '__proto__' either
  const sw = switches[name];
  // The emulator's switches read "on" where the console's pin is 0: black
  // and white, difficulty B, a button held.
  sw.toggle(name === 'color' || name.startsWith('difficulty') ? !on : !!on);
  return true;
}

// The switches as a console stands at power-on: colour, both difficulties B.
export function defaultSwitches(board) {
  setSwitch(board, 'color', true);
  setSwitch(board, 'difficulty0', false);
  setSwitch(board, 'difficulty1', false);
}
