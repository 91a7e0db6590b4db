#!/usr/bin/env bash
# cmake --install: the installed vexmor-lsp answers, the installed vexmor-build builds a ROM with the kernel
# installed beside it (a broken installed kernel makes it fail), and profiles it with the profiler's
# emulator installed beside it (without it, or without Node.js, --profile says what is missing).
# Usage: install_test.sh CMAKE BUILD_DIR PROGRAM.bas
set -euo pipefail
cmake_command=$1 build_dir=$2 program=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
unset VEXMOR_KERNEL VEXMOR_PROFILE_ENGINE

"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null
for command in vexmor vexmor-build vexmor-lsp; do
  [ -x "$prefix/bin/$command" ] || { echo "FAIL: $command not installed"; exit 1; }
done
printf '10 drawscreen\n goto 10\n' | "$prefix/bin/vexmor" >/dev/null 2>&1 || { echo "FAIL: installed vexmor"; exit 1; }
# The installed language server answers a shutdown and exits cleanly.
frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
{ frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'; } | "$prefix/bin/vexmor-lsp" >"$prefix/lsp.out" ||
  { echo "FAIL: installed vexmor-lsp"; exit 1; }
grep -q '"id":2,"jsonrpc":"2.0","result":null' "$prefix/lsp.out" || { echo "FAIL: vexmor-lsp did not answer shutdown"; exit 1; }
(cd "$prefix" && bin/vexmor-build "$program" -o game.bin) || { echo "FAIL: installed vexmor-build"; exit 1; }
[ "$(stat -c %s "$prefix/game.bin")" = 4096 ] || { echo "FAIL: image is not 4096 bytes"; exit 1; }

engine=$prefix/share/vexmor/vexmor_profile.js
if command -v node >/dev/null && [ -f "$engine" ]; then
  (cd "$prefix" && bin/vexmor-build "$program" -o game.bin --profile 5 >report 2>&1) ||
    { cat "$prefix/report"; echo "FAIL: installed vexmor-build --profile"; exit 1; }
  grep -q $'^line\tcycles\truns' "$prefix/game.profile.tsv" || { echo "FAIL: no game.profile.tsv"; exit 1; }
  rm "$engine"
fi
if (cd "$prefix" && bin/vexmor-build "$program" -o game.bin --profile 5 >report 2>&1); then
  echo "FAIL: --profile ran without its emulator"
  exit 1
fi
grep -q "profile needs" "$prefix/report" || { cat "$prefix/report"; echo "FAIL: --profile did not say what is missing"; exit 1; }

printf ' bogus\n' >>"$prefix/share/vexmor/kernel/cartridge_end.asm"
if "$prefix/bin/vexmor-build" "$program" -o "$prefix/game.bin" >"$prefix/report" 2>&1; then
  echo "FAIL: the installed vexmor-build did not use the installed kernel"
  exit 1
fi
echo "install: ok"
