#!/usr/bin/env bash
# The tests a run skipped, one a line as "name<TAB>reason":
#   skipped_tests.sh BUILD_DIR CTEST_OUTPUT   tests CTest lists as skipped; the
#       reason is the test's own word for what is missing, read from the
#       build's LastTest.log: a "SKIPPED: ..." line, or a GoogleTest skip's message
#   skipped_tests.sh --tap TAP_OUTPUT         "ok N - name # SKIP reason" lines
#       (node --test and other TAP producers)
set -euo pipefail

if [ "$1" = --tap ]; then
  sed -nE 's/^[[:space:]]*ok [0-9]+ - (.*) # SKIP ?(.*)$/\1\t\2/p' "$2"
  exit 0
fi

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
