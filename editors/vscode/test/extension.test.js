// The extension's problem matcher (package.json) reads vexmor-build's
// messages: file, line, column when there is one, severity and text.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, '../package.json'), 'utf8'));
const matcher = manifest.contributes.problemMatchers.find((m) => m.name === 'vexmor-build');

test('the problem matcher reads every message of vexmor-build', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmor-matcher-'));
  try {
    // A slip with a column, and a bank number past the cartridge's, which names only its line.
    fs.writeFileSync(path.join(dir, 'game.bas'), '10 drawscren\n goto 10\n bank 9\n');
    const run = spawnSync(process.env.VEXMOR_BUILD, ['game.bas', '-o', 'game.bin'], { cwd: dir, encoding: 'utf8' });
    assert.equal(run.status, 1);
    const lines = (run.stdout + run.stderr).split('\n').filter((l) => l.startsWith('game.bas:'));
    assert.ok(lines.length >= 2, run.stderr);
    const pattern = new RegExp(matcher.pattern.regexp);
    const found = lines.map((l) => {
      const m = pattern.exec(l);
      assert.ok(m, l);
      const p = matcher.pattern;
      return { file: m[p.file], line: +m[p.line], column: m[p.column] && +m[p.column], severity: m[p.severity], message: m[p.message] };
    });
    assert.deepEqual(found[0].file, 'game.bas');
    assert.deepEqual([found[0].line, found[0].column, found[0].severity], [1, 4, 'error']);
    assert.ok(found.every((f) => f.message.length > 0 && ['error', 'warning', 'note'].includes(f.severity)));
    assert.ok(found.some((f) => f.line === 3), lines.join('\n'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the extension starts vexmor-lsp for the language its grammar colours', () => {
  const { contributes } = manifest;
  assert.equal(contributes.grammars[0].language, contributes.languages[0].id);
  assert.ok(fs.existsSync(path.join(__dirname, '..', contributes.grammars[0].path)));
  assert.equal(contributes.configuration.properties['vexmor.serverPath'].default, 'vexmor-lsp');
  assert.ok(manifest.activationEvents.includes(`onLanguage:${contributes.languages[0].id}`));
  assert.ok(manifest.dependencies['vscode-languageclient']);
});
