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

; x (wrapped to 0-159) through the position table: fine motion to HMxx,
; coarse count to vx_coarse. {1} x, {2} object 0-4, {3} 1 for missiles and
; the ball, which show one pixel left of a player for the same strobe.
    MAC VX_LOOKUP
    lda {1}
    cmp #160
    bcc .on_screen
    sbc #160                ; x 160-255 wraps around
.on_screen
    tay
    lda vx_motion+{3},y
    sta HMP0+{2}
    and #$0F
    sta vx_coarse+{2}
    ENDM

; Sprite pointer {1} moved by -y ({2}, signed), counter {4} = y + height ({3}).
    MAC VX_AIM
    lda {1}
    sec
    sbc {2}
    sta {1}
    lda {1}+1
    sbc #0
    ldx {2}
    bpl .positive
    clc
    adc #1
.positive
    sta {1}+1
    txa
    clc
    adc {3}
    sta {4}
    ENDM

; Counters of missile 0, missile 1 or the ball ({1} = 0, 1, 2).
    MAC VX_HEIGHT
    lda missile0height+{1}
    bne .shown
    sta vx_m0last+{1}
    lda #128
    bne .counted
.shown
    sec
    sbc #1
    sta vx_m0last+{1}
    adc missile0y+{1}       ; carry is set: y + height
.counted
    sta vx_m0count+{1}
    ENDM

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

    if VX_USE_VBLANK
    jsr vx_hook             ; the program's vblank subroutine
    endif

    ; --- positions: fine motion now, coarse position on the lines below ---
    VX_LOOKUP player0x, 0, 0
    VX_LOOKUP player1x, 1, 0
    VX_LOOKUP missile0x, 2, 1
    VX_LOOKUP missile1x, 3, 1
    VX_LOOKUP ballx, 4, 1

    ; One line an object: the strobe ends at cycle 22 + 5 * count (22 is still in
    ; the horizontal blank, which puts the object at the left edge); each line
    ; also does 12 cycles of set-up: the program's registers copied back, the
    ; stack pointer saved (it counts the rows during the picture).
vx_placing
    sta WSYNC
    ldy vx_coarse+0         ; 0
    lda NUSIZ0              ; 3
    sta VX_NUSIZ0           ; 6-9
    lda NUSIZ1              ; 9
    sta VX_NUSIZ1           ; 12-15
.coarse0
    dey
    bpl .coarse0
    sta RESP0
    sta WSYNC
    ldy vx_coarse+1         ; 0
    lda REFP0               ; 3
    sta VX_REFP0            ; 6-9
    lda REFP1               ; 9
    sta VX_REFP1            ; 12-15
.coarse1
    dey
    bpl .coarse1
    sta RESP1
    sta WSYNC
    ldy vx_coarse+2         ; 0
    lda COLUP0              ; 3
    sta VX_COLUP0           ; 6-9
    lda COLUP1              ; 9
    sta VX_COLUP1           ; 12-15
.coarse2
    dey
    bpl .coarse2
    sta RESM0
    sta WSYNC
    ldy vx_coarse+3         ; 0
    lda #0                  ; 3
    sta VDELP1              ; 5-8  the score leaves it set (VDELP0, VDELBL stay set)
    nop                     ; 8
    nop                     ; 10
    bit $80                 ; 12  TIMING: bit $80
.coarse3
    dey
    bpl .coarse3
    sta RESM1
    sta WSYNC
    ldy vx_coarse+4         ; 0
    tsx                     ; 3
    stx vx_saved_sp         ; 5-8
    ldx #256-VX_PF_ROWS     ; 8   row 0; counts up to 0
    txs                     ; 10  nothing is pushed from here to the score
    bit $80                 ; 12  TIMING: bit $80
.coarse4
    dey
    bpl .coarse4
    sta RESBL
    if >* != >vx_placing
        echo "error: the positioning loops cross a page"
        err
    endif
    sta WSYNC
    sta HMOVE               ; 0-3: in the blank, so its black bar is not seen

    ; --- set-up of the picture loop ---
    ; Sprites: the loop reads byte (pair + 1) through the pointers, so each is
    ; moved by -y for the frame (y taken as signed: a sprite above the top
    ; shows its lower part); the score set-up moves them back. Players show
    ; while a counter from y + height counts 0..height (the zero byte before
    ; the graphics on the pair above).
    VX_AIM player0pointer, player0y, player0height, vx_p0count
    VX_AIM player1pointer, player1y, player1height, vx_p1count

    ; Missiles and ball: counter reaches 0..height-1 while shown; a hidden
    ; object (height 0) gets a counter that cannot reach 0 in 77 pairs.
    VX_HEIGHT 0
    VX_HEIGHT 1
    VX_HEIGHT 2

    ; --- wait for the end of the vertical blank ---
.blank
    bit TIMINT
    bpl .blank

    ; --- picture line 0 (blank): pair 0's bytes. Player 0 and the ball are
    ; vertically delayed (shown from the first GRP1 write); player 1's byte
    ; waits in vx_p1byte. ---
    sta WSYNC
    lda #0                  ; 0
    sta VBLANK              ; 2-5
    sta CXCLR               ; 5-8
    ldy #1                  ; 8
    lda player0height       ; 10
    dcp vx_p0count          ; 13  TIMING: dcp
    lda #0                  ; 18
    bcc .p0_blank           ; 20
    lda (player0pointer),y  ; 22  TIMING: (ptr),y (6 across a page: still in time)
.p0_blank
    sta GRP0                ; 28-31
    lda vx_bllast           ; 31
    dcp vx_blcount          ; 34  TIMING: dcp
    lda #1                  ; 39
    adc #0                  ; 41
    sta ENABL               ; 43-46
    lda player1height       ; 46
    dcp vx_p1count          ; 49  TIMING: dcp
    lda #0                  ; 54
    bcc .p1_blank           ; 56
    lda (player1pointer),y  ; 58  TIMING: (ptr),y (6 across a page: still in time)
.p1_blank
    sta vx_p1byte           ; 64-67
    sta WSYNC               ; 67-70
    ldx #256-VX_PF_ROWS     ; 0   picture line 1: row 0's row-change line
    nop                     ; 2
    nop                     ; 4
    jmp vx_row_body         ; 6-9
