#!/usr/bin/env bash
# The editors' tests in node (editors/vscode/test/): a conversation with the
# language server through the npm LSP client library, and the TextMate
# grammar tokenizing every example. Installs the npm packages of
# editors/vscode/package-lock.json (npm ci) into TOOLS, beside the build.
#   editors_test.sh VEXMOR_LSP VEXMOR_GRAMMAR VEXMOR_BUILD TOOLS
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lsp=$1 grammar=$2 build=$3 tools=$4
for command in node npm; do
  command -v "$command" >/dev/null 2>&1 || { echo "SKIPPED: $command is not installed (scripts/deps.sh)"; exit 77; }
done
mkdir -p "$tools"
export npm_config_cache="$tools/npm-cache"
# One install at a time: the release and sanitizer trees each have their own folder.
if ! cmp -s "$root/editors/vscode/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
  cp "$root/editors/vscode/package.json" "$root/editors/vscode/package-lock.json" "$root/editors/vscode/.npmrc" "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
cd "$root"
VEXMOR_LSP="$lsp" VEXMOR_GRAMMAR="$grammar" VEXMOR_BUILD="$build" NODE_PATH="$tools/node_modules" \
  node --test --test-timeout=60000 editors/vscode/test/
