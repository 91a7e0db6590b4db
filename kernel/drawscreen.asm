; drawscreen: the frame. The program calls it from its main loop, which runs
; in the overscan; drawscreen finishes the overscan, makes the vertical sync,
; calls the program's vblank hook, positions the objects, draws the picture
; and the score, and returns at the start of the next overscan.
;
; NTSC and PAL60 (262 lines):
;   0-2      vertical sync; the blank's timer starts
;   3-39     vertical blank: the vblank hook, then 5 positioning lines (one
;            an object), the HMOVE line and the set-up
;   40-231   picture (192 lines):
;              0        blank line (collision latches cleared)
;              1-165    11 playfield rows of 15 lines: a row-change line,
;                       then 7 line pairs
;              166-169  score set-up (blank)
;              170-183  score: 7 font rows of 2 lines
;              184-191  blanked: the program's time begins
;   232-261  overscan: the program's time
; PAL (312 lines): the same with a blank of 63 and an overscan of 54 lines,
; so the 192-line picture sits in the middle of PAL's 228-line area.
;
; Objects change every line pair: their y counts line pairs from the top
; (0-76). On a row-change line every object repeats the line above.

    ifnconst VX_TV
VX_TV = 0                       ; 0 NTSC, 1 PAL, 2 PAL60 (vexmor-build --tv)
    endif
    if VX_TV == 1
VX_BLANK_LINES    = 63
VX_OVERSCAN_LINES = 54
    else
VX_BLANK_LINES    = 37
VX_OVERSCAN_LINES = 30
    endif
VX_PICTURE_LINE = 3 + VX_BLANK_LINES            ; frame line of the picture's first line
VX_FRAME_LINES  = VX_PICTURE_LINE + 192 + VX_OVERSCAN_LINES
VX_CONTENT_LINES = 184                          ; picture lines the kernel draws

; Each timer must run out in the last line before its target line, by cycle 62,
; so the wait loop's WSYNC still lands on the target line. The written value is
; computed from where in the frame the write happens (frame line, cycle).
VX_VBLANK_TIMER_AT   = 0*76 + 10
VX_VBLANK_TIMER      = ((VX_PICTURE_LINE-1)*76 + 62 - VX_VBLANK_TIMER_AT) / 64
VX_OVERSCAN_TIMER_AT = (VX_PICTURE_LINE + VX_CONTENT_LINES)*76 + 10
VX_OVERSCAN_TIMER    = ((VX_FRAME_LINES-1)*76 + 62 - VX_OVERSCAN_TIMER_AT) / 64

VX_SCORE_ROWS = 7

drawscreen SUBROUTINE
    ; --- end of the overscan, vertical sync ---
.overscan
    bit TIMINT
    bpl .overscan
    lda #2
    sta WSYNC               ; frame line 0
    sta VSYNC               ; 0-3
    lda #VX_VBLANK_TIMER    ; 3-5
    nop                     ; 5-7
    sta TIM64T              ; 7-11 (written at cycle 10)
    sta WSYNC
    sta WSYNC
    sta WSYNC
    lda #0
    sta VSYNC

    jsr vx_hook             ; the program's vblank subroutine, or an rts

    ; --- positions: fine motion now, coarse position on the lines below ---
    ldx #4
.lookup
    lda player0x,x
    cmp #160
    bcc .on_screen
    sbc #160                ; x 160-255 wraps around
.on_screen
    cpx #2                  ; carry set for the missiles and the ball, which
    adc #0                  ; show one pixel left of a player for the same strobe
    tay
    lda vx_motion,y
    sta HMP0,x
    and #$0F
    sta vx_coarse,x
    dex
    bpl .lookup

    ; One line an object: the strobe ends at cycle 22 + 5 * count (22 is still in
    ; the horizontal blank, which puts the object at the left edge); each line
    ; also copies two of the program's registers in its fixed 12 cycles.
    sta WSYNC
    ldy vx_coarse+0         ; 0-3
    lda NUSIZ0              ; 3
    sta VX_NUSIZ0           ; 6
    lda NUSIZ1              ; 9
    sta VX_NUSIZ1           ; 12-15
.coarse0
    dey
    bpl .coarse0
    sta RESP0
    sta WSYNC
    ldy vx_coarse+1
    lda REFP0
    sta VX_REFP0
    lda REFP1
    sta VX_REFP1
.coarse1
    dey
    bpl .coarse1
    sta RESP1
    sta WSYNC
    ldy vx_coarse+2
    lda COLUP0
    sta VX_COLUP0
    lda COLUP1
    sta VX_COLUP1
.coarse2
    dey
    bpl .coarse2
    sta RESM0
    sta WSYNC
    ldy vx_coarse+3
    lda #0
    sta VDELP1
    sta ENAM0
    sta.w ENAM1
.coarse3
    dey
    bpl .coarse3
    sta RESM1
    sta WSYNC
    ldy vx_coarse+4
    lda #1
    sta VDELP0
    sta VDELBL
    nop
    nop
.coarse4
    dey
    bpl .coarse4
    sta RESBL
    sta WSYNC
    sta HMOVE               ; 0-3: in the blank, so its black bar is not seen

    ; --- set-up of the picture loop ---
    ; Sprites: the loop reads byte (pair + 1) through the pointers, so each is
    ; moved by -y for the frame (y taken as signed: a sprite above the top
    ; shows its lower part); the score set-up moves them back.
    lda player0pointer
    sec
    sbc player0y
    sta player0pointer
    bcs .p0_no_borrow
    dec player0pointer+1
.p0_no_borrow
    lda player0y
    bpl .p0_aimed
    inc player0pointer+1
.p0_aimed
    lda player1pointer
    sec
    sbc player1y
    sta player1pointer
    bcs .p1_no_borrow
    dec player1pointer+1
.p1_no_borrow
    lda player1y
    bpl .p1_aimed
    inc player1pointer+1
.p1_aimed

    ; Players: a counter that reaches 0..height while the player shows (the
    ; zero byte before the graphics on the pair above).
    lda player0y
    clc
    adc player0height
    sta vx_p0count
    lda player1y
    clc
    adc player1height
    sta vx_p1count

    ; Missiles and ball: counter reaches 0..height-1 while shown; a hidden
    ; object (height 0) gets a counter that cannot reach 0 in 77 pairs.
    ldx #2
.heights
    lda missile0height,x
    beq .hidden
    sec
    sbc #1
    sta vx_m0last,x
    adc missile0y,x         ; carry is set: y + height
    sta vx_m0count,x
    jmp .next_height
.hidden
    sta vx_m0last,x
    lda #128
    sta vx_m0count,x
.next_height
    dex
    bpl .heights

    ; Pair 0's bytes: player 0 and the ball are vertically delayed (shown from
    ; the first GRP1 write), player 1's byte waits in vx_p1byte.
    ldy #1
    lda player0height
    dcp vx_p0count
    lda #0
    bcc .p0_blank
    lda (player0pointer),y
.p0_blank
    sta GRP0
    lda vx_bllast
    dcp vx_blcount
    lda #1
    adc #0
    sta ENABL
    lda player1height
    dcp vx_p1count
    lda #0
    bcc .p1_blank
    lda (player1pointer),y
.p1_blank
    sta vx_p1byte

    ; --- wait for the end of the vertical blank ---
.blank
    bit TIMINT
    bpl .blank

    ; --- picture line 0: blank; the stack pointer becomes the row counter ---
    sta WSYNC
    lda #0                  ; 0
    sta VBLANK              ; 2-5
    sta CXCLR               ; 5-8
    tsx                     ; 8
    stx vx_saved_sp         ; 10
    ldx #256-VX_PF_ROWS     ; 13  row 0; counts up to 0
    txs                     ; 15
    lda #7                  ; 17
    sta vx_pairs_left       ; 19
    ldy #1                  ; 22
    lda vx_p1byte           ; 24
    ldx #0                  ; 27  Z set: the branch below falls into the row change
    jmp vx_pair_end         ; 29

    ; --- line pair, first line: missile 0, player 0 ---
vx_pair
    sta GRP1                ; 3-6  shows player 0, player 1 and ball as computed last pair
    lda vx_m0last           ; 6
    dcp vx_m0count          ; 9   carry set while the missile shows
    lda #1                  ; 14
    adc #0                  ; 16  2 = enabled
    sta ENAM0               ; 18-21  still in the horizontal blank
    lda vx_pf_left1         ; 21
    sta PF1                 ; 24-27
    lda vx_pf_left2         ; 27
    sta PF2                 ; 30-33
    iny                     ; 33
    lda vx_pf_right1        ; 35
    nop                     ; 38
    nop                     ; 40
    bit $80                 ; 42
    stx PF2                 ; 45-48  right PF2 must land right after the left one
    sta PF1                 ; 48-51
    lda player0height       ; 51
    dcp vx_p0count          ; 54
    bcs .draw0              ; 59
    lda #0                  ; 61
    .byte $2C               ; 63  (BIT abs: skips the load)
.draw0
    lda (player0pointer),y  ; 62
    sta GRP0                ; 67-70  held by the vertical delay until GRP1 is written
    sta WSYNC               ; 70-73

    ; --- line pair, second line: missile 1, ball, player 1 ---
    lda vx_m1last           ; 0
    dcp vx_m1count          ; 3
    lda #1                  ; 8
    adc #0                  ; 10
    sta ENAM1               ; 12-15
    lda vx_pf_left1         ; 15
    sta PF1                 ; 18-21
    lda vx_pf_left2         ; 21
    sta PF2                 ; 24-27
    lda vx_bllast           ; 27
    dcp vx_blcount          ; 30
    lda #1                  ; 35
    adc #0                  ; 37
    sta ENABL               ; 39-42  vertically delayed
    lda vx_pf_right1        ; 42
    stx PF2                 ; 45-48
    sta PF1                 ; 48-51
    lda player1height       ; 51
    dcp vx_p1count          ; 54
    bcs .draw1              ; 59
    lda #0                  ; 61
    .byte $2C               ; 63
.draw1
    lda (player1pointer),y  ; 62
    dec vx_pairs_left       ; 67
vx_pair_end
    sta WSYNC               ; 72-75
    bne vx_pair             ; 0-3 (A = player 1's byte for the next pair)

    ; --- row-change line: the next playfield row; objects repeat the line
    ; above, so player 1's byte waits. S = row - 11 (zero-page indexes wrap).
    tsx                     ; 2
    beq vx_picture_done     ; 4
    sta vx_p1byte           ; 6
    lda VX_ROW_COLOURS+VX_PF_ROWS-256,x ; 9 (crosses a page: 5 cycles)
    sta VX_ROW_COLOUR_TARGET ; 14-17
    lda vx_playfield+VX_PF_ROWS,x   ; 17  left PF1
    sta PF1                 ; 21-24
    sta vx_pf_left1         ; 24
    lda vx_playfield+2*VX_PF_ROWS,x ; 27  left PF2
    sta PF2                 ; 31-34
    sta vx_pf_left2         ; 34
    lda vx_playfield+3*VX_PF_ROWS,x ; 37  right PF2
    inx                     ; 41
    txs                     ; 43
    sta PF2                 ; 45-48
    lda vx_playfield+4*VX_PF_ROWS-1,x ; 48  right PF1 (X is one row on)
    sta PF1                 ; 52-55
    sta vx_pf_right1        ; 55
    lda vx_playfield+3*VX_PF_ROWS-1,x ; 58
    tax                     ; 62  X = right PF2 for the whole row
    lda #7                  ; 64
    sta vx_pairs_left       ; 66
    lda vx_p1byte           ; 69
    sta WSYNC               ; 72-75
    jmp vx_pair             ; 0-3

vx_picture_done             ; 7, X = 0
    stx GRP0                ; 7-10   both players are delayed in the score:
    stx ENABL               ; 10-13  clear all four graphics registers
    stx GRP1                ; 13-16
    stx PF1                 ; 16-19
    stx ENAM0               ; 19-22
    stx ENAM1               ; 22-25
    stx PF2                 ; 25-28
    stx GRP0                ; 28-31
    ldx vx_saved_sp         ; 31
    txs                     ; 34
    include "score.asm"
