// The Vexmor BASIC extension: starts the language server (vexmor-lsp) for
// .bas files, and gives the tasks "build" and "run in Stella", which run
// vexmor-build with its messages read by the vexmor-build problem matcher.
'use strict';
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function setting(name, fallback) {
  return vscode.workspace.getConfiguration('vexmor').get(name) || fallback;
}

// The task for one action on one program: build (the .bin beside it) or run
// (build it and open it in Stella).
function vexmorTask(definition, scope) {
  const file = definition.file || '${file}';
  const args = definition.action === 'run' ? [file, '--run'] : [file, '-o', '${fileDirname}/${fileBasenameNoExtension}.bin'];
  const name = definition.action === 'run' ? 'run in Stella' : 'build';
  const task = new vscode.Task(definition, scope || vscode.TaskScope.Workspace, name, 'vexmor',
    new vscode.ProcessExecution(setting('buildPath', 'vexmor-build'), args), ['$vexmor-build']);
  task.group = definition.action === 'run' ? undefined : vscode.TaskGroup.Build;
  return task;
}

const taskProvider = {
  provideTasks: () => [vexmorTask({ type: 'vexmor', action: 'build' }), vexmorTask({ type: 'vexmor', action: 'run' })],
  resolveTask: (task) => (task.definition.action ? vexmorTask(task.definition, task.scope) : undefined),
};

function activate(context) {
  const server = { command: setting('serverPath', 'vexmor-lsp') };
  client = new LanguageClient('vexmor-basic', 'Vexmor BASIC', server, {
    documentSelector: [{ language: 'vexmor-basic' }],
  });
  client.start();
  context.subscriptions.push(vscode.tasks.registerTaskProvider('vexmor', taskProvider));
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
