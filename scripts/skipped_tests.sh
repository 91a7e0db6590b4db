#!/usr/bin/env bash
# The tests a run skipped, one a line as "name<TAB>reason":
#   skipped_tests.sh JUNIT_XML    a CTest run's JUnit report (ctest --output-junit):
#       the reason is the test's own word for what is missing, from its output
#       there: a "SKIPPED: ..." line, or a GoogleTest skip's message. The report
#       is written where the run says, so no test's own ctest call can replace
#       it (as one may replace Testing/Temporary/LastTest.log).
#   skipped_tests.sh --tap TAP_OUTPUT         "ok N - name # SKIP reason" lines
#       (node --test and other TAP producers)
set -euo pipefail

if [ "$1" = --tap ]; then
  sed -nE 's/^[[:space:]]*ok [0-9]+ - (.*) # SKIP ?(.*)$/\1\t\2/p' "$2"
  exit 0
fi

report=$1
[ -f "$report" ] || { echo "skipped_tests.sh: no test report $report" >&2; exit 2; }
count=$(xmllint --xpath 'count(//testcase[skipped])' "$report")
for ((i = 1; i <= count; i++)); do
  test="(//testcase[skipped])[$i]"
  name=$(xmllint --xpath "string($test/@name)" "$report")
  reason=$(xmllint --xpath "string($test/system-out)" "$report" | awk '
    index($0, "SKIPPED: ") { print substr($0, index($0, "SKIPPED: ") + 9); exit }
    previous ~ /: Skipped$/ { print; exit }
    { previous = $0 }')
  printf '%s\t%s\n' "$name" "${reason:-no reason given}"
done
