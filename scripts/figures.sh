#!/usr/bin/env bash
# Measures every figure the docs quote and writes the measurements into
# README.md and docs/*.md (the <!--figure:...--> marks; tests/figures/figures.h).
# Run after a change that moves a figure, then review the diff. Uses the
# release build in build/ (scripts/test.sh or scripts/example.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j "${JOBS:-6}"
rm -rf build/figures
# docs.figures needs the measuring tests (a CTest fixture): they run first.
# A mark that differs only fails it here; the rewrite follows.
ctest --test-dir build -R '^docs[.]figures$' -j "${JOBS:-6}" --output-on-failure || true
build/tests/docs/doc_figures --update build/figures README.md docs/*.md
(cd build && tests/emulator/vexmor_costs --update ../docs/kernel.md)  # its scratch folder in build/
