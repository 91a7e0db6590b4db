; Wraps a compiled program for timing DASM on it: origin 0, no 4 KB limit.
        processor 6502
        include "contract.h"
        include "vexmor_variable_redefs.h"
        org 0
start
        include "program.asm"
drawscreen
pfpixel
pfhline
pfvline
pfscroll
randomize
        rts
        include "tests.h"
        rts
scoretable
        ds 80, 0
