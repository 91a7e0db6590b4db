; The kernel's routines, in the order they sit in ROM. A 4 KB cartridge
; holds them once; a bank-switched one holds the same bytes at the same
; address in every bank. Only the parts the program uses are assembled: the
; build sets VX_USE_<part> to 1 or 0 for each optional part (the score with
; its font, the vblank call, each playfield routine, pfhit, randomize, each
; input test), from the words of the program.
;
; The parts of a fixed size come first: the position table (it must not
; cross a page) and the start-up fill the first page, and the picture loop
; starts the second, so neither moves whichever parts the program uses.
    include "motion.asm"
    include "startup.asm"
    if * > vx_motion + 256
        echo "error: the position table and the start-up outgrew the kernel's first page"
        err
    endif
    align 256
    include "picture.asm"
    include "drawscreen.asm"
    include "playfield.asm"
    include "input.asm"
    include "arithmetic.asm"
