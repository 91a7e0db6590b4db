#!/usr/bin/env bash
# Benchmarks the compiler on generated programs of about 2 thousand,
# 100 thousand and 1 million lines: compile time (best of RUNS), source lines
# and output megabytes per second, peak memory; beside it the floor (cat of
# the produced assembly to /dev/null) and DASM assembling the 2-thousand-line
# program (origin 0, no 4 KB limit).
#
#   bash scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target vexmor gen_program measure >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$PWD/build
vexmor=$bin/src/vexmor
measure=$bin/bench/measure

# best_of RUNS IN OUT CMD... -> "<best seconds> <peak KB>"
best_of() {
  local n=$1; shift
  local best="" peak=0
  for _ in $(seq "$n"); do
    read -r s kb status < <(cd "$work" && "$measure" "$@" 2>/dev/null)
    [ "$status" = 0 ] || { echo "command failed: $*" >&2; exit 1; }
    if [ -z "$best" ] || awk "BEGIN{exit !($s < $best)}"; then best=$s; fi
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  echo "$best $peak"
}

printf '%-9s %9s %10s %12s %10s %9s %10s %8s\n' lines compile lines/s "output MB/s" "peak KB" "cat" "x floor" "x DASM"
for size in 2000 100000 1000000; do
  "$bin/bench/gen_program" "$size" > "$work/p.bas"
  lines=$(wc -l < "$work/p.bas")
  # The assembly is written once to a file for cat and DASM; the timed runs
  # write to /dev/null, where cat writes too.
  (cd "$work" && "$vexmor" < p.bas > p.asm 2>/dev/null)
  read -r t kb < <(best_of "$runs" "$work/p.bas" /dev/null "$vexmor")
  bytes=$(wc -c < "$work/p.asm")
  read -r floor _ < <(best_of "$runs" "$work/p.asm" /dev/null cat)
  dasm_ratio="-"
  if [ "$size" = 2000 ] && command -v dasm >/dev/null; then
    cp "$work/p.asm" "$work/program.asm"
    cp "$work/vexmor_variable_redefs.h" "$work/" 2>/dev/null || true
    read -r td _ < <(best_of "$runs" /dev/null "$work/dasm.log" \
      dasm "$PWD/bench/wrap0.asm" -f3 -o"$work/out.bin" -p20 -I"$PWD/tests/assemble" -I"$PWD/kernel")
    dasm_ratio=$(awk "BEGIN{printf \"%.3f\", $t/$td}")
    dasm_line="DASM on the 2000-line program: ${td}s"
  fi
  awk -v l="$lines" -v t="$t" -v b="$bytes" -v kb="$kb" -v f="$floor" -v d="$dasm_ratio" \
    'BEGIN{printf "%-9d %8.4fs %10.0f %12.1f %10d %8.4fs %10.2f %8s\n", l, t, l/t, b/t/1e6, kb, f, t/f, d}'
done
echo "${dasm_line:-DASM not installed}"
