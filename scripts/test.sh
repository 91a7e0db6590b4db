#!/usr/bin/env bash
# Builds Vexmor twice, as a release build and with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test in both, runs the compiler's
# own tests in a build of the scalar helpers, then fuzzes (and checks the
# word layer on the fuzz corpus).
#
# A test that cannot run on this machine (a tool or a library missing) is a
# skip: it exits 77 or calls GTEST_SKIP, saying "SKIPPED: <what is missing>".
# Locally the last line names what did not run; under CI=true a skip fails
# the run, so a machine without the tools can never pass for a tested one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
skipped=()  # "build dir: test<TAB>reason" of every skip
# The tests get a temp folder of their own, which they must leave empty.
test_temp=$(mktemp -d)
trap 'rm -rf "$test_temp"' EXIT

# note_skips WHERE SKIPS: keeps the "name<TAB>reason" lines of scripts/skipped_tests.sh;
# under CI=true the first skip ends the run.
note_skips() {
  [ -z "$2" ] && return 0
  if [ "${CI:-}" = true ]; then
    echo "FAILED: under CI=true a skipped test is a failure; install what these name (scripts/deps.sh):" >&2
    sed 's/\t/: /; s/^/  /' <<<"$2" >&2
    exit 1
  fi
  while IFS= read -r line; do skipped+=("$1: $line"); done <<<"$2"
}

# run_tests BUILD_DIR [NAME=VALUE...]: CTest in BUILD_DIR with that environment.
run_tests() {
  local dir=$1
  shift
  mkdir -p "$dir/Testing"
  local report=$PWD/$dir/Testing/ctest-report.xml
  env TMPDIR="$test_temp" "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$report"
  if [ -n "$(ls -A "$test_temp")" ]; then
    echo "FAILED: the tests in $dir left files in the temp folder:" >&2
    ls -A "$test_temp" | sed 's/^/  /' >&2
    exit 1
  fi
  note_skips "$dir" "$(bash scripts/skipped_tests.sh "$report")"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
run_tests build
bash scripts/web_test.sh | tee build/web-test-output.txt
note_skips web "$(bash scripts/skipped_tests.sh --tap build/web-test-output.txt)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXMOR_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_tests build-asan ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# The scalar forms of the SIMD helpers (simd.h): the compiler's own tests.
cmake -S . -B build-scalar -DCMAKE_BUILD_TYPE=Release -DVEXMOR_SCALAR=ON >/dev/null
cmake --build build-scalar -j "$jobs" --target golden_runner unit_tests
ctest --test-dir build-scalar --output-on-failure -j "$jobs" -R '^golden[.]|^[A-Z]'

bash scripts/fuzz.sh "${VEXMOR_FUZZ_SECONDS:-60}"
# The word layer's cut against the compiler's tokenizer, now also on the
# corpus the fuzzing left in build-fuzz/corpus.
build/tests/unit_tests --gtest_filter='WordLayer.*' --gtest_brief=1

if [ ${#skipped[@]} -eq 0 ]; then
  echo "all tests passed"
else
  # One line: each reason once, with the number of tests it kept from running.
  reasons=$(printf '%s\n' "${skipped[@]}" | cut -f2 | sort | uniq -c | sort -rn |
    awk '{ n = $1; sub(/^ *[0-9]+ /, ""); printf "%s%s (%d)", sep, $0, n; sep = "; " }')
  echo "all tests that ran passed; ${#skipped[@]} skipped, did not run: $reasons"
fi
