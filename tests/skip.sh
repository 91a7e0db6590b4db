#!/bin/sh
# skip.sh REASON: the test that stands for one that could not be built here.
# Exit status 77 is CTest's skip; scripts/test.sh lists skips and under
# CI=true fails on them.
echo "SKIPPED: $1"
exit 77
