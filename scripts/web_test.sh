#!/usr/bin/env bash
# The playground's browser tests: builds the site (scripts/web.sh), then runs
# web/tests/ in headless Chromium against it, comparing with the release
# build's vexmor-build (build/src/tools/vexmor-build, built first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
if [ ! -x build/src/tools/vexmor-build ]; then
  echo "web_test.sh: build/src/tools/vexmor-build is missing: build the release tree first" >&2
  exit 1
fi
NODE_PATH="$PWD/build/web-tools/node_modules" node --test web/tests/
