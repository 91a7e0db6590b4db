; Picture lines 166-183 of drawscreen without a score (included there): the
; sprite pointers moved back, then blank lines up to line 184, whose timing
; is the score's, so the program's time begins at the same place.

    ; picture line 166, from cycle 36
    VX_POINTER_BACK player0pointer, player0y
    sta WSYNC
    ; line 167
    VX_POINTER_BACK player1pointer, player1y
    ldx #184-167-1
.blank_line
    sta WSYNC
    dex
    bne .blank_line
    sta WSYNC

    VX_PICTURE_END
