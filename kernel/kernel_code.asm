; The kernel's routines, in the order they sit in ROM. A 4 KB cartridge
; holds them once; a bank-switched one holds the same bytes at the same
; address in every bank. Only the parts the program uses are assembled: the
; build sets VX_USE_<part> to 1 or 0 for each optional part (the score with
; its font, the vblank call, each playfield routine, pfhit, randomize, each
; input test), from the words of the program.
    include "picture.asm"
    include "startup.asm"
    include "drawscreen.asm"
    include "motion.asm"
    include "playfield.asm"
    include "input.asm"
