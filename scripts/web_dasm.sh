#!/usr/bin/env bash
# Builds DASM for the page: fetches the source of the Debian package (the
# given version), builds it with emscripten into DIR/dasm.js.
#   bash scripts/web_dasm.sh DIR VERSION
# The source entries are the system's own Debian entries as deb-src, kept
# in DIR: the system's package lists stay untouched.
set -euo pipefail
dir=$(cd "$1" && pwd)
version=$2
apt_dir="$dir/apt"
rm -rf "$apt_dir" "$dir/dasm-src"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$dir/dasm-src"
found=false
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q '^Types:.*\bdeb\b' "$f" || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
  found=true
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
  grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt_dir/parts/system.list"
  found=true
fi
$found || { echo "web_dasm.sh: no Debian package sources configured" >&2; exit 1; }
apt=(apt-get -qq -o Dir::Etc::SourceParts="$apt_dir/parts" -o Dir::Etc::SourceList=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::archives="$apt_dir")
"${apt[@]}" update
(cd "$dir/dasm-src" && "${apt[@]}" source --download-only "dasm=$version" 2>/dev/null)
(cd "$dir/dasm-src" && dpkg-source -x --no-check ./*.dsc tree >/dev/null)
src="$dir/dasm-src/tree/src"
# All of DASM's processors, as in the native build; one module instance runs
# one assembly (DASM keeps state in globals), so main is called, never run.
emcc -O2 -std=c99 -w "$src"/{main,ops,globals,exp,symbols,mne6303,mne6502,mne68705,mne6811,mnef8,mne68908}.c \
  -o "$dir/dasm.js" -sMODULARIZE=1 -sEXPORT_NAME=createDasm -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sSINGLE_FILE=1 \
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web,worker,node -sEXPORTED_RUNTIME_METHODS=FS,callMain
echo "$version" > "$dir/dasm.version"
