#!/usr/bin/env bash
# FAULTS: what a second round of attacks on vexmor-build found, one row
# each. A row sets up a fresh folder, runs the build and holds when the fault
# is gone; every row fails on a build command that still has its fault.
#   bash build_faults.sh path/to/vexmor-build [ROW-NAME...]
set -uo pipefail
build=$(realpath "$1")
shift
[ -x "$build" ] || { echo "no build command at $build"; exit 1; }
for tool in dasm stella; do
  command -v $tool > /dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
mkdir "$work/tmp" && export TMPDIR=$work/tmp
game='10 drawscreen\n goto 10\n'

# --- the rows: each runs in its own empty folder and returns 0 when it holds

# As an ordinary user (root reads any file): nobody, in a folder it may write.
as_user() {
  if [ "$(id -u)" -ne 0 ]; then "$@"; return; fi
  chmod 755 "$work" && chmod 777 .
  TMPDIR=$PWD setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
}

unreadable_source_is_kept() {  # a source that could not be opened was removed as an old output
  printf "$game" > game.bas && chmod 622 game.bas
  printf "$game" > game.lst && chmod 622 game.lst
  as_user "$build" game.bas -o game.bas 2> err.txt
  [ $? -eq 1 ] && grep -q "cannot read the file" err.txt || return 1
  as_user "$build" game.lst 2> err.txt
  [ $? -eq 1 ] && grep -q "cannot read the file" err.txt && [ -e game.bas ] && [ -e game.lst ]
}

input_file_is_no_output() {  # an --input file named like an output was overwritten
  printf "$game" > game.bas
  printf '5 joy0Fire 0\n' > game.sym
  "$build" game.bas --check-frames 10 --input game.sym 2> err.txt
  [ $? -eq 1 ] && grep -q "the symbol file would overwrite the --input file" err.txt && grep -q joy0Fire game.sym
}

asm_includes_in_every_dasm_form() {  # '#', 'label:' and macro-made directives read any file
  local form
  for form in '#incbin "/etc/passwd"' ' # incbin /etc/passwd' 'x:incbin "/etc/passwd"' \
    ' #include "/proc/self/environ"' ' mac m\n {1}{2} "/etc/passwd"\n endm\n m inc,bin'; do
    printf "$game asm\n$form\nend\n" > game.bas
    "$build" game.bas 2> err.txt
    [ $? -eq 1 ] && grep -q "game.bas:[45][:0-9]*: error: " err.txt && [ ! -e game.bin ] || { echo "$form"; return 1; }
  done
}

input_lines_reach_no_debugger() {  # a debugger command in --input once overwrote the source
  printf "$game" > game.bas
  printf '5 save game.bas\n' > keys.txt
  "$build" game.bas --check-frames 20 --input keys.txt 2> err.txt
  [ $? -eq 1 ] && grep -q "keys.txt:1:3: error: 'save' is not" err.txt && cmp -s game.bas <(printf "$game") &&
    [ ! -e game.bin ]
}

frames_past_ten_thousand() {  # frame 10,000 on was read as having no sync
  printf "$game" > game.bas
  "$build" game.bas --check-frames 10005 --strict 2> err.txt && grep -q "all 10005 frames were 262 lines" err.txt &&
    [ -e game.bin ]
}

frames_past_sixty_five_thousand() {  # Stella ran no frames for 65,536 on; a longer run failed a good build
  printf "$game" > game.bas
  "$build" game.bas --check-frames 65540 --strict 2> err.txt && grep -q "all 65540 frames were 262 lines" err.txt &&
    [ -e game.bin ] || return 1
  rm game.bin
  # From frame 100,000 on Stella's log repeats frame numbers: the profiler's emulator counts them
  "$build" game.bas --check-frames 100000 --strict 2> err.txt && grep -q "all 100000 frames were 262 lines" err.txt &&
    [ -e game.bin ]
}

killed_builds_leave_nothing_behind() {  # kill -9 left a hidden partial listing and a scratch folder
  printf "$game asm\n repeat 300000\nvx_none set 1\n repend\nend\n" > big.bas
  printf "$game" > game.bas
  local caught=0 pid status
  for _ in $(seq 60); do
    "$build" big.bas -o game.bin > /dev/null 2>&1 &
    pid=$!
    # Killed once its 29 MB listing has a temporary name beside the image.
    # On a loaded machine the build may finish between the look and the
    # kill: it counts only if the kill ended it with its leftovers in place.
    while kill -0 $pid 2> /dev/null; do
      if ls -A | grep -q '^\.game\.lst.'; then kill -9 $pid 2> /dev/null; break; fi
    done
    wait $pid 2> /dev/null
    status=$?
    if [ $status -eq 137 ] && ls -A | grep -q '^\.game\.lst.' && [ -n "$(ls -A "$TMPDIR")" ]; then
      caught=1
      break
    fi
    rm -rf "${TMPDIR:?}"/* "$TMPDIR"/.[!.]* .game.*
  done
  [ $caught -eq 1 ] && [ -n "$(ls -A "$TMPDIR")" ] || { echo "no build was caught writing its listing"; return 1; }
  "$build" game.bas 2> err.txt && [ -z "$(ls -A | grep '^\.game')" ] && [ -z "$(ls -A "$TMPDIR")" ]
}

# Runs the build with "$@", stops it by SIGTERM once the image is in place
# and a process whose command line matches $1 (the emulator) runs, and
# returns the build's status.
stop_while_running() {
  local running=$1 pid
  shift
  "$build" "$@" > /dev/null 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    [ -e game.bin ] && grep -qs -- "$running" /proc/[0-9]*/cmdline && break
    sleep 0.05
  done
  kill -s TERM $pid
  wait $pid
}

stopped_check_keeps_no_image() {  # SIGTERM during --check-frames kept an image it never checked
  printf "$game" > game.bas
  stop_while_running "$TMPDIR/[v]exmor-build" game.bas --check-frames 99999  # Stella, from its scratch folder
  [ $? -eq 143 ] && [ ! -e game.bin ] && [ ! -e game.lst ] && [ -z "$(ls -A "$TMPDIR")" ]
}

full_scratch_disk_is_said() {  # a full temporary disk was reported as a program past the cartridge's end
  printf "$game asm\n repeat 8000\nvx_none set 1\n repend\nend\n" > game.bas
  mkdir small
  # A 600 KB disk of its own, in a mount namespace of this row (as root, or in a user namespace).
  local run='mount -t tmpfs -o size=600k tmpfs small && TMPDIR=$PWD/small "$0" game.bas'
  { unshare -m sh -c "$run" "$build" || unshare -rm sh -c "$run" "$build"; } 2> err.txt
  [ $? -eq 1 ] && grep -q "error: the disk of the temporary folder .*/small is full" err.txt && [ ! -e game.bin ]
}

messages_are_counted_after_a_hundred() {  # a file of typos printed a million messages; a self-include 60,000
  local i
  for i in $(seq 3000); do echo " drawscren$i"; done > typos.bas
  "$build" typos.bas 2> err.txt
  [ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 101 ] &&
    grep -q "typos.bas: note: 2900 more messages not shown (at most 100 are)" err.txt || return 1
  printf '10 drawscreen\n goto 10\n asm\n include "game.bas"\nend\n' > game.bas
  "$build" game.bas 2> err.txt
  [ $? -eq 1 ] && [ "$(wc -l < err.txt)" -le 101 ]
}

messages_escape_control_characters() {  # escape sequences in a .bas reached the terminal
  printf ' \033[2Jx\033]0;owned\007 = 1\n10 drawscreen\n goto 10\n' > game.bas
  "$build" game.bas 2> err.txt
  [ $? -eq 1 ] && grep -qF '\x1b' err.txt && ! grep -q "$(printf '[\033\007]')" err.txt
}

carriage_returns_end_lines() {  # a file with CR line ends was one long line
  printf ' COLUBK = $46\r10 drawscreen\r goto 10\r' > game.bas
  "$build" game.bas 2> err.txt && [ "$(stat -c %s game.bin)" -eq 4096 ]
}

device_sources_get_no_default_name() {  # a source named /dev/stdin made /dev/stdin.bin
  printf "$game" > game.bas
  local before
  before=$(stat -c %Y /dev/stdin.bin 2> /dev/null)  # an older build's, as root
  "$build" /dev/stdin < game.bas 2> err.txt
  [ $? -eq 1 ] && grep -q "/dev/stdin: error: .*name the image with -o" err.txt &&
    [ "$(stat -c %Y /dev/stdin.bin 2> /dev/null)" = "$before" ] || return 1
  "$build" /dev/stdin -o game.bin < game.bas 2> err.txt && [ -e game.bin ]
}

empty_option_values_are_said() {  # --kernel '' printed a raw filesystem error
  printf "$game" > game.bas
  "$build" game.bas --kernel '' 2> err.txt
  [ $? -eq 2 ] && grep -q "error: --kernel needs a folder" err.txt && ! grep -q "filesystem error" err.txt
}

far_gosub_that_never_returns_is_told() {  # a subroutine that left by a far goto got no warning
  printf '10 drawscreen\n gosub 200 bank2\n goto 10\n bank 2\n200 a = a + 1\n goto 10 bank1\n' > game.bas
  "$build" game.bas 2> err.txt && grep -q "game.bas:5:1: warning: the subroutine called on line 2 never reaches a 'return'" err.txt
}

profile_folder_is_kept() {  # an empty folder named like the profile was removed
  printf "$game" > game.bas
  mkdir game.profile.tsv
  "$build" game.bas --profile 10 2> err.txt
  [ $? -eq 1 ] && grep -q "game.profile.tsv: error: the profile would replace a folder" err.txt &&
    [ -d game.profile.tsv ] && [ ! -e game.bin ]
}

profile_is_an_output_like_the_others() {  # a source or --input file named GAME.profile.tsv was lost
  printf "$game" > game.profile.tsv
  "$build" game.profile.tsv -o game.bin --profile 3 2> err.txt
  [ $? -eq 1 ] && grep -q "game.profile.tsv: error: the profile would overwrite the BASIC source" err.txt &&
    cmp -s game.profile.tsv <(printf "$game") && [ ! -e game.bin ] || return 1
  mv game.profile.tsv game.bas && printf '1 joy0Fire 0\n' > game.profile.tsv
  "$build" game.bas -o game.bin --profile 3 --input game.profile.tsv 2> err.txt
  [ $? -eq 1 ] && grep -q "game.profile.tsv: error: the profile would overwrite the --input file" err.txt &&
    grep -q joy0Fire game.profile.tsv && [ ! -e game.bin ]
}

stopped_profile_keeps_nothing() {  # SIGTERM during --profile kept the image of a build that failed
  printf "$game" > game.bas
  stop_while_running "$TMPDIR/[v]exmor-build[^/]*/profile.request" game.bas --profile 99999
  [ $? -eq 143 ] && [ -z "$(ls -A | grep -v -e '^game.bas$' -e '^out.txt$')" ] && [ -z "$(ls -A "$TMPDIR")" ]
}

FAULTS=(
  unreadable_source_is_kept
  input_file_is_no_output
  asm_includes_in_every_dasm_form
  input_lines_reach_no_debugger
  frames_past_ten_thousand
  frames_past_sixty_five_thousand
  killed_builds_leave_nothing_behind
  stopped_check_keeps_no_image
  full_scratch_disk_is_said
  messages_are_counted_after_a_hundred
  messages_escape_control_characters
  carriage_returns_end_lines
  device_sources_get_no_default_name
  empty_option_values_are_said
  far_gosub_that_never_returns_is_told
  profile_folder_is_kept
  profile_is_an_output_like_the_others
  stopped_profile_keeps_nothing
)

failures=0
for row in "${@:-${FAULTS[@]}}"; do
  mkdir "$work/$row" && cd "$work/$row" || exit 1
  rm -rf "${TMPDIR:?}"/* "$TMPDIR"/.[!.]*
  if "$row" > out.txt 2>&1; then
    echo "ok   $row"
  else
    echo "FAIL $row"
    cat out.txt err.txt 2> /dev/null | head -20
    failures=$((failures + 1))
  fi
  cd "$work" || exit 1
done
exit $((failures > 0))
