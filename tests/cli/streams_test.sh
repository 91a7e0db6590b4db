#!/usr/bin/env bash
# Write failures are errors with a message and status 1, never a success;
# the side file lands in the current directory or its failure is reported.
set -uo pipefail
vexmor=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
check() {  # check NAME CONDITION-STATUS
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
program=' x = 5
 dim speed = a
'
banner=$'Vexmor compilation complete.\n'

# A full disk on standard output.
printf '%s' "$program" | "$vexmor" > /dev/full 2> err.txt
status=$?
[ "$status" -eq 1 ] && grep -q "cannot write the assembly output" err.txt && ! grep -q 'compilation complete' err.txt
check "standard output on a full disk fails with status 1" $?
[ ! -e vexmor_variable_redefs.h ]
check "no side file after a failed output" $?

# A reader that goes away: the compiler must not report success.
for i in $(seq 20000); do echo " a = b + $i"; done > long.bas
"$vexmor" < long.bas 2> err.txt | head -c 100 > /dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 1 ] && grep -q "cannot write the assembly output" err.txt
check "a closed pipe fails with status 1" $?

# Success: the side file in the current directory, the banner on stderr.
printf '%s' "$program" | "$vexmor" > out.asm 2> err.txt
status=$?
[ "$status" -eq 0 ] && [ "$(cat err.txt; echo .)" = "$banner"$'\n.' ] &&
  grep -q '^speed = a$' vexmor_variable_redefs.h
check "success writes the side file and the banner" $?

# The side file cannot be opened: status 1 after the ROM-space line.
rm -f vexmor_variable_redefs.h && mkdir vexmor_variable_redefs.h
printf '%s' "$program" | "$vexmor" > out.asm 2> err.txt
status=$?
[ "$status" -eq 1 ] && [ "$(cat err.txt)" = "Cannot open vexmor_variable_redefs.h for writing" ] &&
  tail -n 1 out.asm | grep -q 'bytes of ROM space left'
check "an unopenable side file fails after the ROM-space line" $?
rmdir vexmor_variable_redefs.h

# The side file cannot be written completely.
ln -s /dev/full vexmor_variable_redefs.h
printf '%s' "$program" | "$vexmor" > out.asm 2> err.txt
status=$?
[ "$status" -eq 1 ] && grep -q "Cannot write vexmor_variable_redefs.h" err.txt && ! grep -q 'compilation complete' err.txt
check "a side file on a full disk fails with status 1" $?
rm -f vexmor_variable_redefs.h

# Input that cannot be read at all: a message and status 1, never an abort.
mkdir folder
for input in folder closed; do
  if [ "$input" = closed ]; then "$vexmor" <&- > out.asm 2> err.txt; else "$vexmor" < folder > out.asm 2> err.txt; fi
  status=$?
  [ "$status" -eq 1 ] && [ "$(cat err.txt)" = "Error: cannot read the program" ]
  check "unreadable input ($input) fails with status 1" $?
done

exit $((failures > 0))
