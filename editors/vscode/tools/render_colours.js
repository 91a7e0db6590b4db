// Renders a program in the grammar's colours as an HTML page, as VS Code's
// dark theme shows the scopes (docs/editors.png is a screenshot of it):
//   NODE_PATH=<node_modules> node editors/vscode/tools/render_colours.js GAME.bas > page.html
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

// The first scope prefix that matches picks the colour (VS Code's Dark+ colours).
const colours = [
  ['comment', '#6a9955'], ['entity.name.label', '#dcdcaa'], ['keyword.control', '#c586c0'],
  ['keyword.operator', '#d4d4d4'], ['keyword', '#569cd6'], ['constant.numeric', '#b5cea8'],
  ['support.variable.register', '#4ec9b0'], ['variable.language', '#9cdcfe'], ['variable', '#9cdcfe'],
  ['entity.name', '#4ec9b0'],
];

function colourOf(scopes) {
  for (const scope of [...scopes].reverse()) {
    const hit = colours.find(([prefix]) => scope.startsWith(prefix));
    if (hit) return hit[1];
  }
  return '#d4d4d4';
}

const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

async function main() {
  const grammarFile = path.join(__dirname, '../syntaxes/vexmor-basic.tmLanguage.json');
  await oniguruma.loadWASM(fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer);
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (p) => new oniguruma.OnigScanner(p),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async () => vsctm.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile),
  });
  const grammar = await registry.loadGrammar('source.vexmor-basic');
  const file = process.argv[2];
  let stack = vsctm.INITIAL;
  const rows = fs.readFileSync(file, 'utf8').replace(/\n$/, '').split('\n').map((line) => {
    const r = grammar.tokenizeLine(line, stack);
    stack = r.ruleStack;
    return r.tokens.map((t) => `<span style="color:${colourOf(t.scopes)}">${escape(line.slice(t.startIndex, t.endIndex))}</span>`).join('');
  });
  process.stdout.write(`<!doctype html><meta charset="utf-8"><title>${escape(path.basename(file))}</title>
<body style="margin:0;background:#1e1e1e"><pre style="margin:0;padding:12px 16px;font:14px/1.35 monospace;color:#d4d4d4">${rows.join('\n')}</pre>\n`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
