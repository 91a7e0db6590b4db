; Score area of drawscreen (included there): six digits drawn by the two
; players in three close copies each, rewritten between copies (the usual
; 48-pixel technique; both players vertically delayed). Digits 1, 3 and 5 use
; COLUP0, digits 2, 4 and 6 COLUP1.

VX_SCORE_RESP_DELAY = 7     ; loop passes before RESP0 on the positioning line

    lda #0                  ; 13  blank the rest of this line
    sta PF1                 ; 15-18
    sta PF2
    sta GRP0
    sta ENABL
    sta GRP1
    sta ENAM0
    sta ENAM1
    lda #3                  ; three close copies
    sta NUSIZ0
    sta NUSIZ1
    lda #1
    sta VDELP0
    sta VDELP1
    lda #0
    sta REFP0
    sta REFP1
    sta WSYNC

    ; player 0 at the first digit, player 1 right of it
    ldx #VX_SCORE_RESP_DELAY
.delay
    dex
    bne .delay
    sta RESP0
    sta RESP1               ; 9 pixels right of player 0: the glyphs' blank
    sta WSYNC               ; right columns absorb the extra pixel (no HMOVE bar)

    ; digit pointers: digit n of score at scoretable + 8 * n
    ldx #0
    ldy #0
.digits
    lda score,y
    and #$F0
    lsr                     ; carry clear: bit 0 was 0
    adc #<VX_FONT_ADDRESS
    sta vx_digit_ptrs,x
    lda score,y
    and #$0F
    asl
    asl
    asl
    adc #<VX_FONT_ADDRESS
    sta vx_digit_ptrs+2,x
    lda #>VX_FONT_ADDRESS
    sta vx_digit_ptrs+1,x
    sta vx_digit_ptrs+3,x
    txa
    clc
    adc #4
    tax
    iny
    cpy #3
    bne .digits
    lda #VX_SCORE_LINES-1
    sta vx_score_line
    ldy #7
    lda (vx_digit_ptrs),y
    sta WSYNC

; Cycle counts as in drawscreen.asm. TIMING: every (ptr),y load below takes
; 5 cycles because the font lies within one page (VX_FONT_ADDRESS).
vx_score_loop               ; 0, A = digit 0's byte
    sta GRP0                ; 0-3
    lda (vx_digit_ptrs+2),y ; 3
    sta GRP1                ; 8-11
    lda (vx_digit_ptrs+4),y ; 11
    sta GRP0                ; 16-19
    lda (vx_digit_ptrs2+4),y ; 19
    sta vx_score_byte       ; 24
    lda (vx_digit_ptrs2+2),y ; 27
    tax                     ; 32
    lda (vx_digit_ptrs2),y  ; 34
    ldy vx_score_byte       ; 39
    sta GRP1                ; 42-45  digit 3
    stx GRP0                ; 45-48  digit 4
    sty GRP1                ; 48-51  digit 5
    sta GRP0                ; 51-54  shows digit 5's byte
    dec vx_score_line       ; 54
    lda vx_score_line       ; 59
    bmi .score_done         ; 62
    lsr                     ; 64  each font row on two lines
    tay                     ; 66
    lda (vx_digit_ptrs),y   ; 68
    jmp vx_score_loop       ; 73-76

.score_done                 ; 65
    lda #0
    sta GRP0
    sta GRP1
    sta GRP0
    sta NUSIZ0
    sta NUSIZ1
    sta VDELP0
    sta VDELP1

    ; blank lines up to the end of the picture
    ldx #VX_BLANK_LINES_AFTER_SCORE
.blank
    sta WSYNC
    dex
    bne .blank

    ; --- overscan ---
    lda #2
    sta VBLANK
    lda #VX_OVERSCAN_TIMER
    sta TIM64T
    jsr vx_restore_pointers
.overscan
    bit TIMINT
    bpl .overscan
    jmp vx_vertical_sync    ; then the program's time
