; Score area of drawscreen (included there): six digits drawn by the two
; players in three close copies each, rewritten between copies (the usual
; 48-pixel technique; both players vertically delayed), all in scorecolor.
; Player 0 stands at pixel 57 and draws digits 1, 3 and 5 from a font one
; pixel right of player 1's, which stands at 66: the digits' ink starts every
; 8 pixels from 58, centred on the screen. Each font row shows on two lines.
; The program's NUSIZ, REFP and COLUP values wait in RAM (drawscreen copies
; them back in the next vertical blank).

    ; Pointers to the two digits of score byte {1} (28 cycles).
    MAC VX_SCORE_POINTERS
    lda score+{1}
    and #$F0
    lsr                     ; carry clear: bit 0 was 0
    adc #<vx_font_p0
    sta vx_digit_ptrs+4*{1}
    lda score+{1}
    and #$0F
    asl
    asl
    asl
    adc #<vx_font_p1
    sta vx_digit_ptrs+4*{1}+2
    ENDM

    ; The six digits of font row vx_score_line on one line, from cycle 0 to 54
    ; (GRP0 holds digit 1's byte): each copy's register is rewritten after
    ; the copy before it has shown and before it shows itself.
    MAC VX_SCORE_DIGITS
    ldy vx_score_line       ; 0
    lda (vx_digit_ptrs+2),y ; 3
    sta GRP1                ; 8-11   digit 1 shows
    lda (vx_digit_ptrs+4),y ; 11
    sta GRP0                ; 16-19  digit 2 shows
    lda (vx_digit_ptrs+10),y ; 19
    sta vx_score_byte       ; 24
    lda (vx_digit_ptrs+8),y ; 27
    tax                     ; 32
    lda (vx_digit_ptrs+6),y ; 34
    ldy vx_score_byte       ; 39
    sta GRP1                ; 42-45  digit 3 (copy 2 of player 0)
    stx GRP0                ; 45-48  digit 4
    sty GRP1                ; 48-51  digit 5
    sta GRP0                ; 51-54  digit 6
    ENDM

    ; picture line 166 (blank): the players' registers for the score
    lda #0                  ; 36
    sta VX_REFP0            ; 38
    sta VX_REFP1            ; 41
    lda #3                  ; 44  three close copies
    sta VX_NUSIZ0           ; 46
    sta VX_NUSIZ1           ; 49
    lda scorecolor          ; 52
    sta VX_COLUP0           ; 55
    sta VX_COLUP1           ; 58
    lda #1                  ; 61  all four graphics registers are clear
    sta VDELP1              ; 63-66
    sta WSYNC

    ; line 167: player 0's pointer back, the players placed, score byte 0
    VX_POINTER_BACK player0pointer, player0y ; 0-32
    nop                     ; 32
    bit $80                 ; 34
    sta RESP0               ; 37-40  pixel 57
    sta RESP1               ; 40-43  pixel 66
    VX_SCORE_POINTERS 0     ; 43-71
    sta WSYNC

    ; line 168: player 1's pointer back, score byte 1
    VX_POINTER_BACK player1pointer, player1y
    VX_SCORE_POINTERS 1
    sta WSYNC

    ; line 169: score byte 2, the pointers' high bytes, the first row's digit 1
    VX_SCORE_POINTERS 2
    lda #>VX_FONT_ADDRESS
    sta vx_digit_ptrs+1
    sta vx_digit_ptrs+3
    sta vx_digit_ptrs+5
    sta vx_digit_ptrs+7
    sta vx_digit_ptrs+9
    sta vx_digit_ptrs+11
    lda #VX_SCORE_ROWS
    sta vx_score_line
    tay
    lda (vx_digit_ptrs),y
    sta GRP0
    sta WSYNC

    ; 14 lines of exactly 76 cycles, no WSYNC: the first line of a font row,
    ; then the second, which moves on to the next row. TIMING: every
    ; (ptr),y load takes 5 cycles because the font lies within one page;
    ; sta.w and bit $80 fill the lines to 76 cycles.
vx_score_first_line         ; 0: GRP0 holds digit 1's byte
    VX_SCORE_DIGITS         ; 0-54
    ldy vx_score_line       ; 54
    lda (vx_digit_ptrs),y   ; 57
    sta GRP0                ; 62-65
    nop                     ; 65
    nop                     ; 67
    nop                     ; 69
    nop                     ; 71
    bit $80                 ; 73-76
    VX_SCORE_DIGITS         ; 0-54
    dec vx_score_line       ; 54
    beq .score_done         ; 59
    ldy vx_score_line       ; 61
    lda (vx_digit_ptrs),y   ; 64
    sta.w GRP0              ; 69-73
    jmp vx_score_first_line ; 73-76

.score_done                 ; 62 (63 across a page)
    lda #0
    sta GRP0
    sta GRP1                ; player 1 stays delayed until the vertical blank
    sta WSYNC

    VX_PICTURE_END
