#!/usr/bin/env bash
# Peak memory must not grow with the program's length: compile 10 thousand
# and 1 million generated lines and compare.
set -euo pipefail
vexmor=$1 gen=$2 measure=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$gen" 10000 > small.bas
"$gen" 1000000 > large.bas
read -r _ small_kb small_status < <("$measure" small.bas /dev/null "$vexmor" 2>/dev/null)
read -r _ large_kb large_status < <("$measure" large.bas /dev/null "$vexmor" 2>/dev/null)
echo "peak memory: 10 thousand lines ${small_kb} KB, 1 million lines ${large_kb} KB"
[ "$small_status" = 0 ] && [ "$large_status" = 0 ] || { echo "FAIL compilation failed"; exit 1; }
# Flat: within 512 KB of each other, and under 8 MB.
[ "$large_kb" -le $((small_kb + 512)) ] || { echo "FAIL memory grows with the program"; exit 1; }
[ "$large_kb" -lt 8192 ] || { echo "FAIL peak memory over 8 MB"; exit 1; }
echo ok
