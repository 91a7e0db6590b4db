#!/usr/bin/env bash
# Builds everything and turns the example the README opens with
# (examples/steer.bas) into a cartridge image:
#   bash scripts/example.sh [examples/NAME.bas]   -> NAME.bin in the current directory
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc 2>/dev/null || echo 2)"
example=${1:-$root/examples/steer.bas}
name=$(basename "$example" .bas)
"$root/build/src/tools/vexmor-build" "$example" -o "$name.bin"
echo "wrote $name.bin: open it in Stella (stella $name.bin) or any Atari 2600 emulator"
