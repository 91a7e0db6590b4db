#!/usr/bin/env bash
# Builds the browser playground, a static site, into build/web/ (open
# build/web/index.html, or serve the folder with any static server):
#   bash scripts/web.sh            build the site
#   bash scripts/web.sh --serve    build it and serve it on 127.0.0.1 [PORT, default 8018]
# In the page: the build's front end and report as WebAssembly, DASM built
# from Debian's DASM source with emscripten, the 6502.ts emulator.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
serve=false
port=8018
case "${1:-}" in
  --serve) serve=true; port=${2:-8018} ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [--serve [PORT]]" >&2; exit 2 ;;
esac

bash scripts/deps.sh   # also the npm packages of the lockfile, into build/web-tools/
tools=build/web-tools   # npm packages, DASM's source, the WebAssembly builds
site=build/web
mkdir -p "$tools"
export NODE_PATH=/usr/share/nodejs   # emscripten's optimizer needs Debian's acorn
export npm_config_cache="$root/$tools/npm-cache"

# DASM from the source of the Debian package that vexmor-build runs, so the
# page's ROMs are the command line's byte for byte.
# (The stamp also names the build's kind: one that also runs in a worker.)
dasm_version=$(dpkg-query -W -f='${Version}' dasm)
if [ ! -f "$tools/dasm.js" ] || [ "$(cat "$tools/dasm.version" 2>/dev/null)" != "$dasm_version worker" ]; then
  bash scripts/web_dasm.sh "$tools" "$dasm_version"
  echo "$dasm_version worker" > "$tools/dasm.version"
fi

# The build's front end and report as WebAssembly.
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DVEXMOR_WEB=ON -DBUILD_TESTING=OFF \
  >"$tools/configure.log" 2>&1 || { cat "$tools/configure.log" >&2; exit 1; }
cmake --build build/wasm --target vexmor_web -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

# The page's own scripts are ES modules; esbuild bundles them, the emulator
# and the packed kernel and examples into one classic script, because a page
# opened from file:// may not load modules. The WebAssembly builds' scripts
# stay beside it: the toolchain module loads them.
texts="$tools/texts"
mkdir -p "$texts"
node web/tools/pack_texts.js "$texts/kernel.js" $(find kernel -maxdepth 1 -type f)
node web/tools/pack_texts.js "$texts/examples.js" --strip .bas examples/*.bas
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/style.css "$site/"
cp build/wasm/web/wasm/vexmor_web.js "$tools/dasm.js" "$site/"
esbuild=(env NODE_PATH="$root/$tools/node_modules" "$tools/node_modules/.bin/esbuild" --bundle --platform=browser
  --external:fs --external:path --alias:vexmor-texts="./$texts" --log-level=warning)
# The build's Web Worker: both WebAssembly builds' scripts, then its own
# bundle, as one script the page starts from a blob (file:// pages may not
# start workers from files). The page's bundle holds it as text.
"${esbuild[@]}" web/src/build_worker.js --format=iife --outfile="$tools/build_worker.js"
cat build/wasm/web/wasm/vexmor_web.js "$tools/dasm.js" "$tools/build_worker.js" > "$tools/worker.txt"
"${esbuild[@]}" web/src/playground.js --format=iife --alias:vexmor-worker="./$tools/worker.txt" --loader:.txt=text \
  --outfile="$site/playground.js"
echo "built the playground: $site/index.html"

if $serve; then
  exec node web/tools/serve.js "$site" "$port"
fi
