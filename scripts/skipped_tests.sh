#!/usr/bin/env bash
# skipped_tests.sh BUILD_DIR CTEST_OUTPUT: the tests that CTest's output
# CTEST_OUTPUT lists as skipped, one a line as "name<TAB>reason". The reason
# is the test's own word for what is missing, read from the build's
# LastTest.log: a "SKIPPED: ..." line, or the message of a GoogleTest skip.
set -euo pipefail
dir=$1
output=$2
log=$dir/Testing/Temporary/LastTest.log

sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$output" | while IFS= read -r name; do
  reason=$(awk -v name="$name" '
    index($0, "Testing: ") && substr($0, index($0, "Testing: ") + 9) == name { inside = 1; next }
    !inside { next }
    /^"/ && / end time: / { exit }
    index($0, "SKIPPED: ") { print substr($0, index($0, "SKIPPED: ") + 9); exit }
    previous ~ /: Skipped$/ { print; exit }
    { previous = $0 }
  ' "$log" 2>/dev/null || true)
  printf '%s\t%s\n' "$name" "${reason:-no reason given}"
done
