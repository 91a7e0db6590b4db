#!/usr/bin/env bash
# The skip summary of scripts/test.sh names each skipped test's reason, also
# when another test runs ctest of its own meanwhile (as tests.stable_names
# does): a small CTest project with a skip by exit status 77 (tests/skip.sh),
# a GoogleTest-style skip and a test that runs `ctest -N` on the same tree.
# Usage: skip_summary_test.sh CMAKE CTEST SOURCE_DIR
set -euo pipefail
cmake_command=$1 ctest_command=$2 source_dir=$3
if ! command -v xmllint >/dev/null; then
  echo "SKIPPED: xmllint is not installed (libxml2-utils; scripts/deps.sh)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(skips NONE)
enable_testing()
add_test(NAME by.status COMMAND sh "$source_dir/tests/skip.sh" "frob is not installed <here & now>")
set_tests_properties(by.status PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME by.gtest COMMAND printf "[ RUN      ] A.B\\\\nx_test.cpp:9: Skipped\\\\nno display to open\\\\n[  SKIPPED ] A.B (0 ms)\\\\n")
set_tests_properties(by.gtest PROPERTIES SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]")
add_test(NAME lists.tests COMMAND "$ctest_command" -N --test-dir "$work/build")
set_tests_properties(lists.tests PROPERTIES DEPENDS "by.status;by.gtest")
add_test(NAME runs COMMAND true)
CMAKE
"$cmake_command" -S "$work" -B "$work/build" >/dev/null
"$ctest_command" --test-dir "$work/build" -j 2 --output-junit "$work/report.xml" >/dev/null
summary=$(bash "$source_dir/scripts/skipped_tests.sh" "$work/report.xml" | sort)
expected=$(printf 'by.gtest\tno display to open\nby.status\tfrob is not installed <here & now>\n')
if [ "$summary" != "$expected" ]; then
  echo "FAIL: the skip summary reads"
  printf '%s\n' "$summary" | sed 's/^/  /'
  echo "instead of"
  printf '%s\n' "$expected" | sed 's/^/  /'
  exit 1
fi
echo "ok   the skip summary names each skip's reason"
