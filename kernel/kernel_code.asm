; The kernel's routines, in the order they sit in ROM. A cartridge holds
; them once (a bank-switched one in bank 1). Only the parts the program uses
; are assembled: the build sets VX_USE_<part> to 1 or 0 for each optional
; part (the score with its font, the vblank call, each playfield routine,
; pfhit, randomize, each input test, the arithmetic), from the words of the
; program.
;
; The parts of a fixed size come first: the position table (it must not
; cross a page) and the start-up, and the picture loop starts the next page,
; so neither moves whichever parts the program uses. (The kernel starts a
; page, except after a bank-switched cartridge's VX_SHARED.)
    if (* & $FF) > 256 - 161
    align 256
    endif
    include "motion.asm"
    if (vx_motion / 256) != ((vx_motion + VX_MOTION_SIZE - 1) / 256)
        echo "error: the position table crosses a page"
        err
    endif
    include "startup.asm"
    align 256
    include "picture.asm"
    include "drawscreen.asm"
    include "playfield.asm"
    include "input.asm"
    include "arithmetic.asm"
