#!/usr/bin/env bash
# vexmor-build as a process under attack: stop signals, kills at any moment
# and two builds racing for one output. A build never leaves its scratch
# folder, a running DASM, a partial image or a mixed set of outputs.
set -uo pipefail
build=$1
command -v dasm >/dev/null 2>&1 || { echo "SKIPPED: dasm is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The builds' own temp folder, so leftovers are seen and no one else's.
mkdir tmp && export TMPDIR=$work/tmp
set -m  # background builds get Ctrl-C like foreground ones
failures=0
check() {  # check NAME STATUS
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
# DASM's arguments name the scratch folder; "[v]" keeps grep from finding itself.
dasm_running() { grep -qs -- "$TMPDIR/[v]exmor-build" /proc/[0-9]*/cmdline; }
# The waits are bounds, long enough for a sanitizer build on a loaded machine.
wait_for_dasm() {
  for _ in $(seq 600); do dasm_running && return 0; sleep 0.05; done
  return 1
}

printf '10 drawscreen\n goto 10\n asm\n repeat 2000000000\n repend\nend\n' > hang.bas
printf ' dim alpha = a\n alpha = 1\n10 drawscreen\n goto 10\n' > a.bas
# DASM takes a moment with this one (an empty repeat of a million rounds).
printf '10 drawscreen\n goto 10\n asm\n list off\n repeat 1000000\n repend\n list on\nend\n' > slow.bas
printf ' dim beta = b\n beta = 2\n COLUBK = $46\n10 drawscreen\n goto 10\n' > b.bas
"$build" a.bas -o ref_a.bin > /dev/null 2>&1 && "$build" b.bas -o ref_b.bin > /dev/null 2>&1
check "reference builds" $?

# A stop signal during a DASM run that would last for minutes, also when the
# scratch folder was to be kept.
for run in INT TERM HUP "TERM --keep-temp"; do
  read -r signal keep <<<"$run"
  "$build" hang.bas -o hang.bin $keep 2> err.txt &
  pid=$!
  wait_for_dasm
  started=$?
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  sleep 0.1
  [ "$started" -eq 0 ] && [ "$status" -eq $((128 + $(kill -l "$signal"))) ] && [ -z "$(ls -A tmp)" ] &&
    ! dasm_running && ! ls -A | grep -q '^\.\?hang\.\(bin\|lst\|sym\)'
  check "SIG$run ends the build, DASM and the scratch folder (status $status)" $?
done

# A stop signal while the build commits its outputs: the folder's lock,
# taken here while DASM runs (after the build removed the old set), holds
# the commit back; released, the commit finishes the set, which the signal
# then takes away again.
mkdir locked
exec 9< locked
"$build" slow.bas -o locked/game.bin 9<&- > /dev/null 2>&1 &
pid=$!
wait_for_dasm
flock -x 9
for _ in $(seq 600); do ls -A locked | grep -q '^[.]game[.]bin[.]' && break; sleep 0.05; done
kill -s TERM "$pid"
flock -u 9
exec 9<&-
wait "$pid"
status=$?
left=$(ls -A locked | tr '\n' ' ')
[ "$status" -eq 143 ] && [ -z "$left" ] && [ -z "$(ls -A tmp)" ]
check "SIGTERM during the commit leaves no outputs (status $status, left: $left)" $?

# A reader of the messages that is already gone: the build still cleans up.
"$build" a.bas -o piped.bin 2>&1 | true
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && [ -z "$(ls -A tmp)" ] && cmp -s piped.bin ref_a.bin
check "a closed message pipe neither kills the build nor leaves its scratch folder (status $status)" $?

# Killed outright, the build cannot clean up, but DASM still ends with it.
"$build" hang.bas -o hang.bin 2> err.txt &
pid=$!
wait_for_dasm
kill -s KILL "$pid"
wait "$pid" 2> /dev/null
for _ in $(seq 200); do dasm_running || break; sleep 0.05; done
! dasm_running
check "DASM ends when the build is killed" $?
rm -rf tmp/* tmp/.[!.]*

# Killed at random moments: an image is either absent or complete, current and
# with its own symbols and listing. On failure it shows what the kill left.
cp ref_a.bin game.bin && cp ref_a.sym game.sym && cp ref_a.lst game.lst
torn=0
for i in $(seq 20); do
  "$build" a.bas -o game.bin > /dev/null 2>&1 &
  pid=$!
  sleep "0.0$((RANDOM % 10))"
  kill -s KILL "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  if [ -e game.bin ] && ! { cmp -s game.bin ref_a.bin && cmp -s game.sym ref_a.sym &&
    [ "$(wc -l < game.lst)" = "$(wc -l < ref_a.lst)" ]; } 2> /dev/null; then
    torn=$((torn + 1))
    echo "torn after kill $i, sizes: $(ls -lA | grep -F game | tr -s ' ' | cut -d' ' -f5,9 | tr '\n' ' ')"
    cmp game.bin ref_a.bin; cmp game.sym ref_a.sym; wc -l game.lst ref_a.lst
  fi
done
[ "$torn" -eq 0 ]
check "a kill at any moment leaves no partial image ($torn torn of 20)" $?
rm -rf tmp/* tmp/.[!.]* .game.*

# Two builds of different programs to one output: one whole set wins.
mixed=0
for i in $(seq 10); do
  "$build" a.bas -o out.bin > /dev/null 2>&1 &
  first=$!
  "$build" b.bas -o out.bin > /dev/null 2>&1 &
  wait "$first" $!
  ok=1
  for ref in ref_a ref_b; do
    # (listings name the scratch folder, so they differ between builds)
    cmp -s out.bin $ref.bin && cmp -s out.sym $ref.sym && [ "$(wc -l < out.lst)" = "$(wc -l < $ref.lst)" ] && ok=0
  done
  mixed=$((mixed + ok))
done
[ "$mixed" -eq 0 ] && [ -z "$(ls -A tmp)" ]
check "concurrent builds to one output leave one program's set ($mixed mixed of 10)" $?

exit $((failures > 0))
