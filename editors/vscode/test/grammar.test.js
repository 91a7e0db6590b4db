// The TextMate grammar (syntaxes/vexmor-basic.tmLanguage.json) as VS Code
// runs it, with vscode-textmate and vscode-oniguruma: every word of the
// dialect table gets its scope (the words come from $VEXMOR_GRAMMAR --words,
// built from the table, so a word the table gains and the committed grammar
// lacks fails here), and in every example every keyword, register, number,
// label and remark gets its scope.
'use strict';
const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const root = path.resolve(__dirname, '../../..');
const grammarFile = path.join(__dirname, '../syntaxes/vexmor-basic.tmLanguage.json');
const words = JSON.parse(execFileSync(process.env.VEXMOR_GRAMMAR, ['--words'], { encoding: 'utf8' }));
const scopeOf = new Map(Object.entries(words).flatMap(([scope, list]) => list.map((w) => [w, scope])));
let grammar;

before(async () => {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer;
  await oniguruma.loadWASM(wasm);
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async (scopeName) =>
      scopeName === 'source.vexmor-basic' ? vsctm.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile) : null,
  });
  grammar = await registry.loadGrammar('source.vexmor-basic');
});

// Each line's tokens, the rule stack carried from line to line as in the editor.
function tokenize(text) {
  let stack = vsctm.INITIAL;
  return text.split('\n').map((line) => {
    const r = grammar.tokenizeLine(line, stack);
    stack = r.ruleStack;
    return { line, tokens: r.tokens };
  });
}

// The scopes at a column: those of the token covering it.
function scopesAt({ tokens }, column) {
  const t = tokens.find((k) => k.startIndex <= column && column < k.endIndex);
  return t ? t.scopes : [];
}

function assertScope(tokenized, column, scope, what) {
  const scopes = scopesAt(tokenized, column);
  assert.ok(scopes.some((s) => s.startsWith(scope + '.') || s === scope),
    `${what} at column ${column} of "${tokenized.line}": wanted ${scope}, got ${scopes.join(' ')}`);
}

test('every word of the dialect table gets its scope', () => {
  assert.ok(scopeOf.size > 100);
  for (const [word, scope] of scopeOf) {
    const line = word.endsWith(':') ? ` ${word}` : ` if ${word} then 10`;
    const [tokenized] = tokenize(line);
    assertScope(tokenized, word.endsWith(':') ? 1 : 4, scope, word);
  }
});

test('blocks: rows of sprites, playfields and data tables, assembly, closed by end in the first column', () => {
  const [, sprite, , , playfield, , , data, , , asm, , after] = tokenize(
    ' player0:\n  %0110\nend\n playfield:\n  X..X\nend\n data t\n  1, $2\nend\n asm\n  lda #$10 ; a remark\nend\n goto 10');
  assertScope(sprite, 2, 'constant.numeric.binary', 'a sprite row');
  assertScope(playfield, 2, 'constant.other.playfield', 'a playfield row');
  assertScope(data, 5, 'constant.numeric.hex', 'a data byte');
  assertScope(asm, 11, 'comment.line.semicolon', 'an assembly remark');
  assertScope(after, 1, 'keyword.control', 'the statement after the blocks');
});

test('a label before a block statement is a label', () => {
  for (const line of ['20 data tbl', 'hero player0:', '30 playfield:', '40 asm']) {
    const [tokenized] = tokenize(line);
    assertScope(tokenized, 0, 'entity.name.label', line);
  }
});

const numberScope = (w) => (/^\$[0-9A-Fa-f]+$/.test(w) ? 'constant.numeric.hex'
  : /^%[01]+$/.test(w) ? 'constant.numeric.binary' : /^[0-9]+$/.test(w) ? 'constant.numeric.decimal' : null);

// Where a line's remark begins ("rem" as its statement's first word), or -1.
function remarkStart(line) {
  const m = /(^\S*\s+|:\s*|\bthen\s+)(rem\S*)/.exec(line);
  return m ? m.index + m[1].length : -1;
}

const examples = fs.readdirSync(path.join(root, 'examples')).filter((f) => f.endsWith('.bas'));

for (const file of examples) {
  test(`every keyword, register, number, label and remark of examples/${file}`, () => {
    const lines = tokenize(fs.readFileSync(path.join(root, 'examples', file), 'utf8'));
    let block = null; // 'data', 'sprite' or 'asm' while inside one
    let checked = 0;
    for (const tokenized of lines) {
      const { line } = tokenized;
      if (block) {
        if (/^end\b/.test(line)) {
          assertScope(tokenized, 0, 'keyword.other.end', 'end');
          block = null;
        } else if (block === 'playfield') {
          assertScope(tokenized, line.search(/[X.]/), 'constant.other.playfield', 'playfield row');
        } else if (block !== 'asm') {
          for (const m of line.matchAll(/[$%]?[0-9A-Fa-f]+/g)) {
            if (numberScope(m[0])) assertScope(tokenized, m.index, numberScope(m[0]), m[0]);
          }
        }
        continue;
      }
      const rem = remarkStart(line);
      const code = rem >= 0 ? line.slice(0, rem) : line;
      if (rem >= 0) {
        for (let c = rem; c < line.length; ++c) assertScope(tokenized, c, 'comment.line', 'remark');
        ++checked;
      }
      const found = [...code.matchAll(/[$%]?[A-Za-z0-9_.]+:?/g)];
      found.forEach((m, i) => {
        const w = m[0];
        const before = found.slice(0, i).map((f) => f[0]);
        const previous = before[before.length - 1];
        const target = ['goto', 'gosub', 'then'].includes(previous) || (before.includes('on') && before.includes('goto'));
        let scope = null;
        if (i === 0 && m.index === 0 && w !== 'end') scope = 'entity.name.label';
        else if (target && /^[0-9]/.test(w)) scope = 'entity.name.label';
        else if (scopeOf.has(w)) scope = scopeOf.get(w);
        else if (/^bank[0-9]+$/.test(w)) scope = 'keyword.other.bank';
        else scope = numberScope(w);
        if (!scope) return;
        assertScope(tokenized, m.index, scope, w);
        ++checked;
      });
      if (/^\S*\s+playfield:\s*$/.test(code)) block = 'playfield';
      else if (/(^|\s)(player[01]:)/.test(code)) block = 'sprite';
      else if (/(^|\s)data\s+\w/.test(code)) block = 'data';
      else if (/(^|\s)asm(\s|$)/.test(code)) block = 'asm';
    }
    assert.ok(checked > 20, `${checked} words checked`);
  });
}
