; The top of every bank (see banked_start.asm): the score font, then the
; reset entry and the switch entries, the same bytes at the same address in
; every bank.
    include "font.asm"

vx_bank_reset               ; select bank 1, then start there
    lda VX_HOTSPOT0
    jmp vx_start
    if * != vx_bank_1
        echo "error: the switch entries are not where banked_start.asm puts them"
        err
    endif
VX_ENTRY SET 0
    REPEAT VX_BANKS
    lda VX_HOTSPOT0 + VX_ENTRY
    rts
VX_ENTRY SET VX_ENTRY + 1
    REPEND
