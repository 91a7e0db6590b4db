// A conversation with vexmor-lsp through the npm LSP client library over
// standard input and output: every feature on an example game, and an edit
// that introduces a slip and then fixes it. The server is $VEXMOR_LSP, the
// build command whose messages the diagnostics must equal $VEXMOR_BUILD.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const rpc = require('vscode-jsonrpc/node');
const lsp = require('vscode-languageserver-protocol');

const root = path.resolve(__dirname, '../../..');
const gamePath = path.join(root, 'examples/maze_walk.bas');
const game = fs.readFileSync(gamePath, 'utf8');
const uri = 'file:///games/maze_walk.bas';
const lines = game.split('\n');

// What VS Code announces of the features used here.
const richClient = {
  general: { positionEncodings: ['utf-16'] },
  textDocument: {
    hover: { contentFormat: ['markdown', 'plaintext'] },
    completion: { completionItem: { snippetSupport: true, documentationFormat: ['markdown', 'plaintext'] } },
    documentSymbol: { hierarchicalDocumentSymbolSupport: true },
  },
};

function startServer() {
  const child = spawn(process.env.VEXMOR_LSP, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const conn = lsp.createProtocolConnection(new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  return { child, conn };
}

let server, connection, exitCode;
const diagnostics = new Map(); // uri -> the last publishDiagnostics params
const waiters = [];

// The next publishDiagnostics for `u` at `version`.
function diagnosticsFor(u, version) {
  const have = diagnostics.get(u);
  if (have && have.version === version) return Promise.resolve(have);
  return new Promise((resolve) => waiters.push({ u, version, resolve }));
}

// Opens a document; resolves to the diagnostics published for it.
function open(u, text) {
  const published = diagnosticsFor(u, 1);
  connection.sendNotification(lsp.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: u, languageId: 'vexmor-basic', version: 1, text },
  });
  return published;
}

function at(line, word, offset = 0) {
  const character = lines[line].indexOf(word);
  assert.ok(character >= 0, `"${word}" on line ${line}`);
  return { textDocument: { uri }, position: { line, character: character + offset } };
}

function lineOf(text) {
  const line = lines.findIndex((l) => l.startsWith(text));
  assert.ok(line >= 0, `a line begins "${text}"`);
  return line;
}

// What vexmor-build prints for `text`: [{line, column, severity, message}].
function buildMessages(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmor-lsp-'));
  try {
    fs.writeFileSync(path.join(dir, 'game.bas'), text);
    const run = spawnSync(process.env.VEXMOR_BUILD, ['game.bas', '-o', 'game.bin'], { cwd: dir, encoding: 'utf8' });
    return (run.stdout + run.stderr).split('\n').flatMap((l) => {
      const m = /^game\.bas:(\d+):(\d+): (error|warning|note): (.*)$/.exec(l);
      return m ? [{ line: +m[1], column: +m[2], severity: m[3], message: m[4] }] : [];
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

before(async () => {
  ({ child: server, conn: connection } = startServer());
  server.on('exit', (code) => { exitCode = code; });
  connection.onNotification(lsp.PublishDiagnosticsNotification.type, (params) => {
    diagnostics.set(params.uri, params);
    for (let i = waiters.length - 1; i >= 0; --i) {
      const w = waiters[i];
      if (w.u === params.uri && w.version === params.version) {
        waiters.splice(i, 1);
        w.resolve(params);
      }
    }
  });
  connection.listen();
});

after(() => {
  if (exitCode === undefined) server.kill();
});

test('initialize: the capabilities of the features it serves, positions in UTF-16', async () => {
  const result = await connection.sendRequest(lsp.InitializeRequest.type, {
    processId: process.pid, rootUri: null, capabilities: richClient,
  });
  const c = result.capabilities;
  assert.equal(c.positionEncoding, 'utf-16');
  assert.deepEqual(c.textDocumentSync, { openClose: true, change: lsp.TextDocumentSyncKind.Incremental });
  for (const p of ['hoverProvider', 'definitionProvider', 'referencesProvider', 'documentSymbolProvider', 'documentFormattingProvider']) {
    assert.equal(c[p], true, p);
  }
  assert.ok(c.completionProvider);
  assert.equal(result.serverInfo.name, 'vexmor-lsp');
  await connection.sendNotification(lsp.InitializedNotification.type, {});
});

test('diagnostics: none for the example game on open', async () => {
  assert.deepEqual((await open(uri, game)).diagnostics, []);
  assert.deepEqual(buildMessages(game), []);
});

// The cycles docs/kernel.md's cost table gives the statement in a row's first cell.
function measuredCycles(statement) {
  const kernelDoc = fs.readFileSync(path.join(root, 'docs/kernel.md'), 'utf8');
  const row = kernelDoc.split('\n').find((l) => l.startsWith('| ' + statement + ' |'));
  assert.ok(row, statement);
  return 'cycles ' + row.split(' | ')[1];
}

test('hover: a kernel test with its measured cost, a register, a label, a data table, a number, a statement\'s mode', async () => {
  const cases = [
    [at(lineOf('30 if'), 'joy0right'), ['**joy0right** (kernel test)', measuredCycles('`if joy0right then a = 1`')]],
    [at(lineOf(' COLUBK'), 'COLUBK'), ['**COLUBK** (register)', 'Background colour', 'The program\'s to write']],
    [at(lineOf(' if pfhit then 30'), '30'), ['label `30`, line ' + (lineOf('30 if') + 1), '30 if !joy0right then 40']],
    [at(lineOf(' data pfcolors'), 'pfcolors'), ['data table', '$2C, $2A']],
    [at(lineOf(' COLUBK'), '$90'), ['144', '%10010000']],
    [at(lineOf(' pfhline 0 0'), 'pfhline'), ['**pfhline** (statement)', '`pfhline 0 5 31 on` (32 pixels): ' + measuredCycles('`pfhline 0 5 31 on` (32 pixels)')]],
    [at(lineOf('vblank'), 'vblank'), ['line ' + (lineOf('vblank') + 1), 'once a frame']],
    // The "on" of a playfield statement is that statement's, not on ... goto.
    [at(lineOf(' pfvline 0 0'), 'on'), ['`on` in a `pfvline` statement', '**pfvline** (statement)'], ['on ... goto', 'goto 9501', 'pfhline']],
  ];
  for (const [params, expected, absent = []] of cases) {
    const hover = await connection.sendRequest(lsp.HoverRequest.type, params);
    assert.ok(hover, JSON.stringify(params.position));
    assert.equal(hover.contents.kind, 'markdown');
    for (const text of expected) assert.ok(hover.contents.value.includes(text), `${text} in ${hover.contents.value}`);
    for (const text of absent) assert.ok(!hover.contents.value.includes(text), `no ${text} in ${hover.contents.value}`);
  }
  // A remark's words mean nothing.
  const remark = await connection.sendRequest(lsp.HoverRequest.type, at(0, 'playfield'));
  assert.equal(remark, null);
});

test('completion: keywords, kernel words, registers and the program\'s labels, snippets for blocks', async () => {
  const list = await connection.sendRequest(lsp.CompletionRequest.type, at(lineOf('60 goto'), 'goto', 5));
  const items = new Map(list.items.map((i) => [i.label, i]));
  for (const [label, kind] of [['drawscreen', lsp.CompletionItemKind.Keyword], ['joy0fire', lsp.CompletionItemKind.Function],
    ['COLUBK', lsp.CompletionItemKind.Constant], ['player0x', lsp.CompletionItemKind.Variable],
    ['30', lsp.CompletionItemKind.Reference], ['vblank', lsp.CompletionItemKind.Reference], ['pfcolors', lsp.CompletionItemKind.Variable]]) {
    assert.equal(items.get(label)?.kind, kind, label);
  }
  const sprite = items.get('player0:');
  assert.equal(sprite.insertTextFormat, lsp.InsertTextFormat.Snippet);
  assert.match(sprite.insertText, /^player0:\n  %\$\{1:[01]{8}\}\n[^]*\nend\n$/);
  assert.equal(sprite.insertTextMode, lsp.InsertTextMode.asIs);
  assert.equal(items.get('for').insertTextFormat, lsp.InsertTextFormat.Snippet);
  // After goto the labels come first; elsewhere the dialect's words do.
  const first = (l) => [...l.items].sort((a, b) => (a.sortText < b.sortText ? -1 : 1))[0];
  assert.equal(first(list).kind, lsp.CompletionItemKind.Reference);
  const elsewhere = await connection.sendRequest(lsp.CompletionRequest.type, at(lineOf(' COLUBK'), 'COLUBK'));
  assert.notEqual(first(elsewhere).kind, lsp.CompletionItemKind.Reference);
  // The cursor after a blank at a line's end, which tidying drops: the jump word is before it, none is being typed.
  const blankUri = 'file:///games/blank.bas';
  await open(blankUri, '10 drawscreen\n goto \n if a = 1 then \n a = \n');
  for (const [line, character, label] of [[1, 6, true], [2, 15, true], [3, 5, false]]) {
    const after = await connection.sendRequest(lsp.CompletionRequest.type, { textDocument: { uri: blankUri }, position: { line, character } });
    assert.equal(first(after).kind === lsp.CompletionItemKind.Reference, label, `line ${line}`);
  }
  await connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: { uri: blankUri } });
});

test('definition and references: a label from goto, then and its own line', async () => {
  const target = lineOf('30 if');
  const fromThen = await connection.sendRequest(lsp.DefinitionRequest.type, at(lineOf(' if pfhit then 30'), '30'));
  assert.deepEqual(fromThen, { uri, range: { start: { line: target, character: 0 }, end: { line: target, character: 2 } } });
  const fromGoto = await connection.sendRequest(lsp.DefinitionRequest.type, at(lineOf('60 goto'), '10'));
  assert.equal(fromGoto.range.start.line, lineOf('10 drawscreen'));
  const refs = await connection.sendRequest(lsp.ReferencesRequest.type, { ...at(target, '30'), context: { includeDeclaration: true } });
  const expected = lines.flatMap((l, i) => (/then 30$/.test(l) ? [i] : []));
  assert.deepEqual(refs.map((r) => r.range.start.line), [target, ...expected]);
  const none = await connection.sendRequest(lsp.DefinitionRequest.type, at(lineOf(' COLUBK'), 'COLUBK'));
  assert.equal(none, null);
});

test('document symbols: labels by their text, the blocks and the vblank line', async () => {
  const symbols = await connection.sendRequest(lsp.DocumentSymbolRequest.type, { textDocument: { uri } });
  const names = symbols.map((s) => s.name);
  assert.deepEqual(names, ['data pfcolors', 'player0:', '10', '30', '40', '50', '60', 'vblank', '90']);
  const vblank = symbols.find((s) => s.name === 'vblank');
  assert.equal(vblank.kind, lsp.SymbolKind.Event);
  assert.equal(vblank.selectionRange.start.line, lineOf('vblank'));
  const sprite = symbols.find((s) => s.name === 'player0:');
  assert.equal(sprite.range.end.line, sprite.range.start.line + 9);
});

test('bank suffixes and dim names: definition and references on a game in banks', async () => {
  const text = ` dim speed = s\n speed = 2\n gosub 200 bank2\n1 goto 100\n bank 2\n200 speed = speed + 1 : return\n100 on speed goto 100 200\n playfield:\n  ${'X.'.repeat(16)}\nend\n`;
  const bankUri = 'file:///games/banks.bas';
  await open(bankUri, text);
  const pos = (line, character) => ({ textDocument: { uri: bankUri }, position: { line, character } });
  const toBank = await connection.sendRequest(lsp.DefinitionRequest.type, pos(2, 12));
  assert.deepEqual(toBank.range, { start: { line: 4, character: 1 }, end: { line: 4, character: 7 } });
  const toLabel = await connection.sendRequest(lsp.DefinitionRequest.type, pos(2, 8));
  assert.equal(toLabel.range.start.line, 5);
  const speed = await connection.sendRequest(lsp.ReferencesRequest.type, { ...pos(1, 2), context: { includeDeclaration: false } });
  assert.deepEqual(speed.map((r) => [r.range.start.line, r.range.start.character]), [[1, 1], [5, 4], [5, 12], [6, 7]]);
  const to200 = await connection.sendRequest(lsp.ReferencesRequest.type, { ...pos(5, 1), context: { includeDeclaration: false } });
  assert.deepEqual(to200.map((r) => [r.range.start.line, r.range.start.character]), [[2, 7], [6, 22]]);
  const hover = await connection.sendRequest(lsp.HoverRequest.type, pos(5, 13));
  assert.ok(hover.contents.value.includes('another name for `s`'), hover.contents.value);
  // Costs of "on": the statements it begins, not each row with an "on" in it.
  const on = (await connection.sendRequest(lsp.HoverRequest.type, pos(6, 4))).contents.value;
  const onRows = on.split('\n').filter((l) => l.startsWith('- '));
  assert.equal(onRows.length, 1, on);
  assert.ok(onRows[0].startsWith('- `on a goto 9501 9502` (a = 0, the next line): ' + measuredCycles('`on a goto 9501 9502` (a = 0, the next line)')), on);
  // The outline nests each bank's labels and blocks; a dim name is the whole program's.
  const symbols = await connection.sendRequest(lsp.DocumentSymbolRequest.type, { textDocument: { uri: bankUri } });
  assert.deepEqual(symbols.map((s) => [s.name, (s.children ?? []).map((c) => c.name)]),
    [['bank 1', ['1']], ['speed', []], ['bank 2', ['200', '100', 'playfield:']]]);
  await connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: { uri: bankUri } });
});

test('constants and else: what a constant stands for, the labels of both parts and of one before a remark', async () => {
  const constUri = 'file:///games/const.bas';
  await open(constUri, ' const LIVES = 3\n const TOP = (LIVES + 1) * 8\n a = TOP\n if a < TOP then 20 else 30\n20 goto 20\n30 goto 30\n40 if a < 1 then back : rem a label before a remark\nback goto back\n');
  const pos = (line, character) => ({ textDocument: { uri: constUri }, position: { line, character } });
  const hover = await connection.sendRequest(lsp.HoverRequest.type, pos(2, 6));
  assert.ok(hover.contents.value.includes('stands for `(LIVES + 1) * 8 = 32`'), hover.contents.value);
  const lives = await connection.sendRequest(lsp.ReferencesRequest.type, { ...pos(0, 8), context: { includeDeclaration: true } });
  assert.deepEqual(lives.map((r) => [r.range.start.line, r.range.start.character]), [[0, 7], [1, 14]]);
  for (const [line, character, label] of [[3, 17, 4], [3, 25, 5], [6, 17, 7]]) {
    const found = await connection.sendRequest(lsp.DefinitionRequest.type, pos(line, character));
    assert.equal(found?.range.start.line, label, `the label at ${line}:${character}`);
  }
  await connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: { uri: constUri } });
});

test('an edit that introduces a slip and one that fixes it, incremental, with vexmor-build\'s text and column', async () => {
  const line = lineOf('10 drawscreen');
  const word = { start: { line, character: 3 }, end: { line, character: 13 } };
  let published = diagnosticsFor(uri, 2);
  await connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 }, contentChanges: [{ range: word, text: 'drawscren' }],
  });
  const slip = (await published).diagnostics;
  const slipped = lines.map((l, i) => (i === line ? l.replace('drawscreen', 'drawscren') : l)).join('\n');
  const expected = buildMessages(slipped);
  assert.ok(expected.length > 0);
  assert.deepEqual(slip.map((d) => [d.range.start.line, d.range.start.character, d.severity, d.message]),
    expected.map((m) => [m.line - 1, m.column - 1, m.severity === 'error' ? 1 : 2, m.message]));
  assert.deepEqual(slip[0].range.end, { line, character: 12 });

  published = diagnosticsFor(uri, 3);
  await connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 3 }, contentChanges: [{ range: { start: { line, character: 10 }, end: { line, character: 10 } }, text: 'e' }],
  });
  assert.deepEqual((await published).diagnostics, []);
});

test('diagnostic ranges count UTF-16 code units', async () => {
  const text = ' rem \u00e9\u00e9\n x = 1 : goto 99\n\u00e9\u{1F600} goto 99\n';
  const wide = 'file:///games/wide.bas';
  const found = (await open(wide, text)).diagnostics.filter((d) => d.message.includes("'99'"));
  const messages = buildMessages(text).filter((m) => m.message.includes("'99'"));
  assert.equal(found.length, messages.length);
  assert.deepEqual(found.find((d) => d.range.start.line === 2)?.range, { start: { line: 2, character: 9 }, end: { line: 2, character: 11 } });
  await connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: { uri: wide } });
});

test('line ends: LF, CR LF and a CR alone put each message on the build\'s line, and an edit where the editor shows it', async () => {
  const program = [' x = 1', ' goto 99', ' y = 2 : goto 98', '10 drawscreen'];
  for (const [name, end] of [['lf', '\n'], ['crlf', '\r\n'], ['cr', '\r']]) {
    const u = `file:///games/ends_${name}.bas`;
    const text = program.join(end) + end;
    const found = (await open(u, text)).diagnostics.map((d) => [d.range.start.line, d.range.start.character, d.message]);
    assert.deepEqual(found, buildMessages(text).map((m) => [m.line - 1, m.column - 1, m.message]), name);
    assert.deepEqual(found.map(([line, character]) => [line, character]), [[1, 6], [2, 14]], name);
    const published = diagnosticsFor(u, 2);
    await connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: u, version: 2 }, contentChanges: [{ range: { start: { line: 2, character: 14 }, end: { line: 2, character: 16 } }, text: '10' }],
    });
    assert.deepEqual((await published).diagnostics.map((d) => d.range.start.line), [1], name);
    await connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: { uri: u } });
  }
});

test('formatting: the build\'s whitespace tidying, line by line', async () => {
  const messy = 'u1 goto u1\t\t\n\tCOLUBK = $84   \n10\tdrawscreen\r\n   \n goto 10';
  const tidyUri = 'file:///games/messy.bas';
  await open(tidyUri, messy);
  const edits = await connection.sendRequest(lsp.DocumentFormattingRequest.type, {
    textDocument: { uri: tidyUri }, options: { tabSize: 4, insertSpaces: true },
  });
  assert.deepEqual(edits.map((e) => [e.range.start.line, e.range.end.character, e.newText]),
    [[0, 12, 'u1 goto u1'], [1, 16, ' COLUBK = $84'], [2, 13, '10 drawscreen'], [3, 3, '']]);
});

test('errors: an unknown method, a closed document; then shutdown and exit', async () => {
  await assert.rejects(connection.sendRequest('textDocument/unknownThing', {}), (e) => e.code === lsp.ErrorCodes.MethodNotFound);
  await assert.rejects(connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///none.bas' }, position: { line: 0, character: 0 } }),
    (e) => e.code === lsp.ErrorCodes.InvalidParams);
  assert.equal(await connection.sendRequest(lsp.ShutdownRequest.type), null);
  const exited = new Promise((resolve) => server.on('exit', resolve));
  await connection.sendNotification(lsp.ExitNotification.type);
  assert.equal(await exited, 0);
  connection.dispose();
});

test('a client that announces no capabilities: plain strings, no snippets, flat symbols; requests before initialize', async () => {
  const { child, conn } = startServer();
  conn.listen();
  try {
    await plainConversation(child, conn);
  } finally {
    child.kill();
    conn.dispose();
  }
});

async function plainConversation(child, conn) {
  await assert.rejects(conn.sendRequest(lsp.ShutdownRequest.type), (e) => e.code === -32002);
  await conn.sendRequest(lsp.InitializeRequest.type, { processId: null, rootUri: null, capabilities: {} });
  await assert.rejects(conn.sendRequest(lsp.InitializeRequest.type, { processId: null, rootUri: null, capabilities: {} }),
    (e) => e.code === lsp.ErrorCodes.InvalidRequest);
  await conn.sendNotification(lsp.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vexmor-basic', version: 1, text: game },
  });
  const items = (await conn.sendRequest(lsp.CompletionRequest.type, at(0, 'rem'))).items;
  assert.ok(items.every((i) => i.insertTextFormat !== lsp.InsertTextFormat.Snippet));
  const hover = await conn.sendRequest(lsp.HoverRequest.type, at(lineOf(' COLUBK'), 'COLUBK'));
  assert.equal(typeof hover.contents, 'string');
  const symbols = await conn.sendRequest(lsp.DocumentSymbolRequest.type, { textDocument: { uri } });
  const label = symbols.find((s) => s.name === '30');
  assert.deepEqual(label.location.range.start, { line: lineOf('30 if'), character: 0 });
  assert.equal(label.selectionRange, undefined);
  // The end of its input without shutdown and exit ends it with status 1.
  const exited = new Promise((resolve) => child.on('exit', resolve));
  child.stdin.end();
  assert.equal(await exited, 1);
}
