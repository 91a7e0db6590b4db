#!/usr/bin/env bash
# Builds one BASIC program into a ROM, runs it headless in Stella and checks
# the RAM it leaves against an expectation file.
#
#   run.sh VEXMOR_BUILD CASE.expect [WORK_DIR]
#
# CASE.expect belongs to the program named by its first dot-separated part:
# input.reset.expect runs input.bas. Its lines, in order ("#" starts a remark):
#   option -holdreset     Stella command-line options for the whole run
#   press joy0Up          push a stick direction or a button (release undoes it)
#   frames 20             run 20 more frames, then read RAM $80-$FF
#   a = 5                 after the last "frames": a holds 5 ($05, %00000101 too)
#   score+2 = $56         the byte 2 places after a symbol
# Names are looked up in the .sym file that vexmor-build writes beside the ROM.
# Exit status: 0 all checks hold, 1 a failure, 77 dasm or stella missing.
set -u

if [ $# -lt 2 ]; then
  echo "usage: run.sh VEXMOR_BUILD CASE.expect [WORK_DIR]" >&2
  exit 1
fi
build=$1
expect=$2
for tool in dasm stella; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
if [ ! -x "$build" ]; then
  echo "FAIL: no build command at $build"
  exit 1
fi

case_name=$(basename "$expect" .expect)
prog=${case_name%%.*}
src_dir=$(cd "$(dirname "$expect")" && pwd)
expect=$src_dir/$(basename "$expect")
bas=$src_dir/$prog.bas
work_root=${3:-${TMPDIR:-/tmp}}
mkdir -p "$work_root"
work=$(cd "$work_root" && pwd)/$case_name
rm -rf "$work"
mkdir -p "$work/base" "$work/user" "$work/snap" "$work/xdg"
chmod 700 "$work/xdg"

fail() {
  echo "FAIL $case_name: $*"
  exit 1
}

# Reads a number written in decimal, $hex or %binary.
parse_number() {
  local text=$1
  case $text in
    \$[0-9a-fA-F]*) [[ $text =~ ^\$[0-9a-fA-F]+$ ]] && echo $((16#${text#\$})) ;;
    %[01]*) [[ $text =~ ^%[01]+$ ]] && echo $((2#${text#%})) ;;
    [0-9]*) [[ $text =~ ^[0-9]+$ ]] && echo $((10#$text)) ;;
  esac
}

# The expectation file becomes one debugger script per "frames" line (a
# phase: inputs, frames, RAM dump) and a list of checks, each tied to the
# phase whose dump it reads.
options=()
pending=()
phases=0
frames_total=0
check_phase=()
check_name=()
check_value=()
check_line=()
lineno=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  line=${line%%#*}
  read -r -a words <<<"$line"
  [ ${#words[@]} -eq 0 ] && continue
  case ${words[0]} in
    option)
      options+=("${words[@]:1}")
      ;;
    press | release)
      [[ ${words[1]:-} =~ ^joy[01](Up|Down|Left|Right|Fire)$ ]] ||
        fail "$(basename "$expect"):$lineno: unknown input '${words[1]:-}'"
      if [ "${words[0]}" = press ]; then pending+=("${words[1]} 0"); else pending+=("${words[1]} 1"); fi
      ;;
    frames)
      n=$(parse_number "${words[1]:-}")
      [ -n "$n" ] && [ "$n" -gt 0 ] || fail "$(basename "$expect"):$lineno: bad frame count"
      phases=$((phases + 1))
      frames_total=$((frames_total + n))
      {
        for cmd in "${pending[@]}"; do echo "$cmd"; done
        echo "frame #$n"
        echo "dump \$80 \$ff 1"
      } >"$work/phase$phases.script"
      pending=()
      ;;
    *)
      [ "${words[1]:-}" = "=" ] && [ ${#words[@]} -eq 3 ] ||
        fail "$(basename "$expect"):$lineno: expected 'name = value', got '$line'"
      [ $phases -gt 0 ] || fail "$(basename "$expect"):$lineno: a check before any 'frames' line"
      value=$(parse_number "${words[2]}")
      [ -n "$value" ] && [ "$value" -le 255 ] ||
        fail "$(basename "$expect"):$lineno: bad value '${words[2]}'"
      check_phase+=("$phases")
      check_name+=("${words[0]}")
      check_value+=("$value")
      check_line+=("$lineno")
      ;;
  esac
done <"$expect"
[ $phases -gt 0 ] || fail "no 'frames' line in $(basename "$expect")"

# Build the ROM beside its symbol file.
if ! (cd "$work" && "$build" "$bas" -o "$work/$prog.bin") >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  fail "vexmor-build failed on $prog.bas"
fi
[ -f "$work/$prog.bin" ] && [ "$(wc -c <"$work/$prog.bin")" -eq 4096 ] ||
  fail "$prog.bin is missing or not 4096 bytes"
[ -f "$work/$prog.sym" ] || fail "no symbol file $prog.sym beside the ROM"

declare -A symbol
while read -r sym_name sym_value _; do
  [[ $sym_value =~ ^[0-9a-fA-F]+$ ]] && symbol[$sym_name]=$((16#$sym_value))
done <"$work/$prog.sym"

# Run the phases in one emulator session. Stella stays open after its
# scripts, so it is stopped once the last dump is written.
{
  for ((k = 1; k <= phases; k++)); do echo "exec $work/phase$k.script p$k"; done
} >"$work/base/autoexec.script"
last_dump=$work/user/${prog}_dbg_p$phases.dump
XDG_RUNTIME_DIR=$work/xdg SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  stella -video software -basedir "$work/base" -userdir "$work/user" \
  -snapsavedir "$work/snap" -logtoconsole 1 "${options[@]}" -debug "$work/$prog.bin" \
  >"$work/stella.log" 2>&1 &
stella_pid=$!
trap 'kill "$stella_pid" 2>/dev/null' EXIT
deadline=$((SECONDS + 30 + frames_total / 60))
while [ $SECONDS -lt $deadline ]; do
  if [ -f "$last_dump" ] && [ "$(grep -c . "$last_dump")" -ge 8 ]; then break; fi
  if ! kill -0 "$stella_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
kill "$stella_pid" 2>/dev/null
wait "$stella_pid" 2>/dev/null
if ! [ -f "$last_dump" ] || [ "$(grep -c . "$last_dump")" -lt 8 ]; then
  grep -v checkBounds "$work/stella.log" | tail -n 20
  fail "Stella wrote no RAM dump (see $work/stella.log)"
fi

# ram[phase*256 + address] from lines like "80: 05 08 ... - 31 3f ...".
declare -A ram
for ((k = 1; k <= phases; k++)); do
  while read -r addr rest; do
    base=$((16#${addr%:}))
    for byte in $rest; do
      [ "$byte" = "-" ] && continue
      ram[$((k * 256 + base))]=$((16#$byte))
      base=$((base + 1))
    done
  done <"$work/user/${prog}_dbg_p$k.dump"
done

describe() {
  local v=$1 bits=""
  for ((b = 7; b >= 0; b--)); do bits+=$(((v >> b) & 1)); done
  printf '%d ($%02X %%%s)' "$v" "$v" "$bits"
}

failures=0
for ((c = 0; c < ${#check_name[@]}; c++)); do
  name=${check_name[c]}
  base_name=${name%%+*}
  offset=0
  if [ "$base_name" != "$name" ]; then offset=$(parse_number "${name#*+}"); fi
  if [ -z "${symbol[$base_name]+set}" ] || [ -z "$offset" ]; then
    echo "line ${check_line[c]}: no symbol '$name' in $prog.sym"
    failures=$((failures + 1))
    continue
  fi
  address=$((symbol[$base_name] + offset))
  if [ $address -lt 128 ] || [ $address -gt 255 ]; then
    echo "line ${check_line[c]}: '$name' is at \$$(printf %X $address), outside RAM"
    failures=$((failures + 1))
    continue
  fi
  actual=${ram[$((check_phase[c] * 256 + address))]}
  if [ "$actual" -ne "${check_value[c]}" ]; then
    echo "line ${check_line[c]}: $name = $(describe "$actual"), expected $(describe "${check_value[c]}")"
    failures=$((failures + 1))
  fi
done
if [ $failures -gt 0 ]; then
  fail "$failures of ${#check_name[@]} checks differ"
fi
echo "PASS $case_name: ${#check_name[@]} checks after $frames_total frames"
