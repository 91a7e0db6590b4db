; The kernel's routines, in the order they sit in ROM. A 4 KB cartridge
; holds them once; a bank-switched one holds the same bytes at the same
; address in every bank.
    include "picture.asm"
    include "startup.asm"
    include "drawscreen.asm"
    include "motion.asm"
    include "playfield.asm"
    include "input.asm"
    include "arithmetic.asm"
