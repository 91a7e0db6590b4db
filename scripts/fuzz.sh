#!/usr/bin/env bash
# Fuzzes the compiler for SECONDS (default 60) with a seed corpus made of
# the golden inputs, then the language server for a third of that on the
# corpus the compiler's run grew. A crash leaves its input in build-fuzz/crashes/. Every
# sanitizer report (memory, undefined behaviour, leaks) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXMOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target vexmor_fuzz vexmor_lsp_fuzz sanitizer_check -j "$(nproc 2>/dev/null || echo 2)"
if build-fuzz/fuzz/sanitizer_check 2>/dev/null; then
  echo "FAILED: undefined behaviour did not stop a program built with the fuzz target's flags" >&2
  exit 1
fi
corpus=build-fuzz/corpus
mkdir -p "$corpus" build-fuzz/crashes
find tests/golden examples -name '*.bas' -exec cp {} "$corpus"/ \; 2>/dev/null || true
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-fuzz/fuzz/vexmor_fuzz "$corpus" -max_total_time="$seconds" -max_len=4096 \
  -timeout=10 -dict=fuzz/vexmor.dict -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 2>&1 | tail -n 20
# The language server on the corpus the compiler's run grew, for a third of the time.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-fuzz/fuzz/vexmor_lsp_fuzz "$corpus" -max_total_time="$(( (seconds + 2) / 3 ))" \
  -max_len=4096 -timeout=10 -dict=fuzz/vexmor.dict -artifact_prefix=build-fuzz/crashes/lsp- -print_final_stats=1 2>&1 | tail -n 20
