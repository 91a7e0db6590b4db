; Wraps one compiled program (program.asm, with its side file) into a 4 KB
; image, with stub kernel routines, the score font label and the vectors.
        processor 6502
        include "contract.h"
        include "vexmor_variable_redefs.h"

        org $F000
start
        include "program.asm"

; Kernel routine stubs: the names must exist, the code is not run.
drawscreen
pfpixel
pfhline
pfvline
pfscroll
randomize
        rts
        include "tests.h"
        rts

        org $FF00
scoretable
        ds 80, 0

        org $FFFA
        .word start, start, start
