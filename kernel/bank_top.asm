; The top of every bank (see banked_start.asm), the same bytes at the same
; address in every bank: the reset entry, the BRK entry and the switch
; entries.
vx_bank_reset               ; select bank 1, then start there
    lda VX_HOTSPOT0
    jmp vx_start
vx_bank_brk                 ; a bank's lines ran into its zero-filled gap: bank 1 keeps the picture going
    lda VX_HOTSPOT0
    jmp vx_ran_off_end
    if * != vx_bank_1
        echo "error: the switch entries are not where banked_start.asm puts them"
        err
    endif
VX_ENTRY SET 0
    REPEAT VX_BANKS
    .byte $0C               ; nop abs: reads the hotspot, changes no register or flag
    .word VX_HOTSPOT0 + VX_ENTRY
    rts
VX_ENTRY SET VX_ENTRY + 1
    REPEND
