#!/usr/bin/env bash
# Builds Vexmor twice, as a release build and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXMOR_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The scalar forms of the SIMD helpers (simd.h): the compiler's own tests.
cmake -S . -B build-scalar -DCMAKE_BUILD_TYPE=Release -DVEXMOR_SCALAR=ON >/dev/null
cmake --build build-scalar -j "$jobs" --target golden_runner unit_tests
ctest --test-dir build-scalar --output-on-failure -j "$jobs" -E '^(emulator|semantics|build|cli)[.]'

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh "${VEXMOR_FUZZ_SECONDS:-60}"
fi
echo "all tests passed"
