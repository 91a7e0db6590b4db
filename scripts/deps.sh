#!/usr/bin/env bash
# Installs what building and testing Vexmor needs on a Debian machine, once:
# compilers, CMake, GoogleTest, DASM (the assembler), Stella (the emulator
# the ROM tests run in), nlohmann-json (the language server's JSON), xmllint
# (the skip summary reads CTest's JUnit report), and for the browser
# playground emscripten, Node.js with npm, dpkg-dev (to unpack DASM's source)
# and Chromium (its tests); then the npm packages pinned in
# web/package-lock.json (the 6502.ts emulator, esbuild, puppeteer-core) into
# build/web-tools/, where the page's build and vexmor-build's profiler
# (--profile) take them from.
# Does nothing when everything is there.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

have_cmd g++ || need+=(g++)
have_cmd make || need+=(make)
have_cmd cmake || need+=(cmake)
have_cmd clang++ || need+=(clang)
have_cmd dasm || need+=(dasm)
have_cmd stella || need+=(stella)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
have_pkg libclang-rt-14-dev || have_pkg libclang-rt-dev || need+=(libclang-rt-14-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
have_cmd emcc || need+=(emscripten)
[ -d /usr/share/nodejs/acorn ] || need+=(node-acorn)
have_cmd node || need+=(nodejs)
have_cmd npm || need+=(npm)
have_cmd dpkg-source || need+=(dpkg-dev)
have_cmd chromium || need+=(chromium)
have_cmd xmllint || need+=(libxml2-utils)

if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
tools=$root/build/web-tools
if ! cmp -s "$root/web/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
  mkdir -p "$tools"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$root/web/.npmrc" "$tools/"
  (cd "$tools" && npm_config_cache="$tools/npm-cache" npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
