#!/usr/bin/env bash
# The editors' tests in node (editors/vscode/test/): a conversation with the
# language server through the npm LSP client library, and the TextMate
# grammar tokenizing every example; then the extension packed into a .vsix
# with @vscode/vsce. Installs the npm packages of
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
# Each build tree has a folder of its own: the release and sanitizer runs never share one.
if ! cmp -s "$root/editors/vscode/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
  cp "$root/editors/vscode/package.json" "$root/editors/vscode/package-lock.json" "$root/editors/vscode/.npmrc" "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
cd "$root"
VEXMOR_LSP="$lsp" VEXMOR_GRAMMAR="$grammar" VEXMOR_BUILD="$build" NODE_PATH="$tools/node_modules" \
  node --test --test-timeout=60000 editors/vscode/test/

# The extension packs into a .vsix with the pinned @vscode/vsce: the client,
# the grammar and the language client library in, the tests out.
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
tar -C "$root/editors/vscode" --exclude=node_modules -cf - . | tar -C "$pack" -xf -
ln -s "$tools/node_modules" "$pack/node_modules"
(cd "$pack" && "$tools/node_modules/.bin/vsce" package -o "$pack/vexmor-basic.vsix" </dev/null >"$pack/pack.log" 2>&1) ||
  { cat "$pack/pack.log"; echo "FAILED: vsce package"; exit 1; }
listed=$(cd "$pack" && "$tools/node_modules/.bin/vsce" ls </dev/null)
for file in extension.js package.json language-configuration.json syntaxes/vexmor-basic.tmLanguage.json \
  node_modules/vscode-languageclient/package.json; do
  grep -qx "$file" <<<"$listed" || { echo "FAILED: the .vsix lacks $file"; exit 1; }
done
if grep -q '^test/' <<<"$listed"; then echo "FAILED: the .vsix holds the tests"; exit 1; fi
echo "packed: $(wc -l <<<"$listed") files in vexmor-basic.vsix"
