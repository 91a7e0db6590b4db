#!/usr/bin/env bash
# Runs two builds of the command-line compiler on the same inputs and shows
# every difference in what they do: standard output, standard error, exit
# status and the side file. For a change that must not change the
# compiler's behaviour, against a binary built before it:
#
#   bash scripts/differential.sh REFERENCE [VEXMOR [FOLDER...]]
#
# VEXMOR defaults to build/src/vexmor. The inputs: every golden input, the
# examples, the emulator and semantics test programs, the benchmark's
# generated programs (build/bench/gen_program), the fuzz corpus that
# scripts/fuzz.sh leaves in build-fuzz/corpus, and every file in each FOLDER.
# Exits 1 when any input differs.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: bash scripts/differential.sh REFERENCE [VEXMOR [FOLDER...]]" >&2; exit 2; }
reference=$(realpath "$1")
vexmor=$(realpath "${2:-$root/build/src/vexmor}")
shift $(( $# >= 2 ? 2 : 1 ))
for bin in "$reference" "$vexmor"; do
  [ -x "$bin" ] || { echo "differential.sh: $bin is not a program" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=()
for f in "$root"/tests/golden/*/*.bas "$root"/examples/*.bas "$root"/tests/emulator/cases/*.bas \
         "$root"/tests/semantics/*.bas; do
  [ -f "$f" ] && inputs+=("$f")
done
generator="$root/build/bench/gen_program"
if [ -x "$generator" ]; then
  for size in 2000 100000 1000000; do
    "$generator" "$size" > "$work/bench_$size.bas"
    inputs+=("$work/bench_$size.bas")
  done
else
  echo "differential.sh: no $generator: the benchmark's programs are left out" >&2
fi
for folder in "$root/build-fuzz/corpus" "$@"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$folder" -type f -print0)
done

# run BIN INPUT DIR: the compiler in a fresh DIR (where it writes its side
# file); leaves out, err, status and the side file there.
run() {
  mkdir "$3"
  (cd "$3" && "$1" < "$2" > out 2> err; echo $? > status)
}

differences=0
for input in "${inputs[@]}"; do
  rm -rf "$work/a" "$work/b"
  run "$reference" "$input" "$work/a"
  run "$vexmor" "$input" "$work/b"
  if ! diff -r -q "$work/a" "$work/b" > "$work/diff"; then
    differences=$((differences + 1))
    echo "differs: $input"
    sed 's/^/  /' "$work/diff"
  fi
done
echo "${#inputs[@]} inputs, $differences with differences"
[ "$differences" -eq 0 ]
