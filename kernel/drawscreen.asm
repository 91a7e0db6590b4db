; drawscreen: draws one NTSC frame and returns in the next frame's vertical
; blank, which is the time the program has for its game logic.
;
; Frame (262 lines): 43 lines of vertical blank (the program's time, then the
; objects are positioned), 192 visible lines, 24 lines of overscan, 3 lines
; of vertical sync. The blank is longer and the overscan shorter than the
; usual 37/30 so the positioning lines come out of the kernel's time, not the
; program's; the picture sits 6 lines lower. drawscreen is entered in the
; vertical blank and returns right after the next sync.
;
; Visible area: 1 blank line, 11 playfield rows of 15 lines (a row-change
; line, then 7 line pairs), the score, blank lines up to 192.
; Objects change every line pair: their y counts line pairs from the top
; (0-76). The row-change line repeats the line above it.
;
; Cycle counts in the display loops: "; 6" says the instruction starts at
; cycle 6 of its scan line, cycle 0 being the first after the WSYNC that
; began the line; "; 18-21" gives the start and the end of a store, whose
; write lands in its last cycle. A line has 76 cycles. Each count assumes
; the instructions above it on the line took their documented time, so
; every trick that bends that time is marked TIMING:
;   dcp zp    undocumented opcode (DEC and CMP in one, 5 cycles): counts an
;             object's lines down and sets carry while it shows
;   bit $80   a 3-cycle delay that changes only flags (nop takes 2)
;   .byte $2C the BIT absolute opcode: swallows the next 2-byte load, a
;             4-cycle skip that keeps both paths the same length
;   sta.w     absolute addressing forced on a zero-page register: 4 cycles
;             instead of 3
;   (ptr),y   5 cycles only when the read stays in the pointer's page; a
;             page crossing adds one

VX_OVERSCAN_TIMER = 28  ; 64-cycle ticks: ends in overscan line 23
VX_VBLANK_TIMER   = 50  ; ends in vertical-blank line 42, the last before the picture
VX_SCORE_LINES    = 16  ; 8 font rows, each shown on two lines

VX_BLANK_LINES_AFTER_SCORE = 5  ; makes 192 picture lines

; The kernel reads sprite bytes with the line-pair index in Y, one pair ahead
; of the display (vertical delay), so for the frame each player pointer is
; moved by 2 - y; the overscan moves it back.
vx_aim_pointers SUBROUTINE
    ldx #2
    ldy #1
.player
    lda player0pointer,x
    sec
    sbc player0y,y
    sta player0pointer,x
    bcs .no_borrow
    dec player0pointer+1,x
.no_borrow
    lda player0pointer,x
    clc
    adc #2
    sta player0pointer,x
    bcc .no_carry
    inc player0pointer+1,x
.no_carry
    dex
    dex
    dey
    bpl .player
    rts

; Places object X (0 player0, 1 player1, 2 missile0, 3 missile1, 4 ball) at
; pixel A on the next line: coarse position from a 15-pixel loop, fine from
; HMOVE (the remainder becomes the signed motion nibble).
vx_position SUBROUTINE
    cmp #160
    bcc .on_screen
    sbc #160
.on_screen
    clc                     ; x + offset, modulo 160 (the TIA wraps around)
    adc vx_x_offset,x
    bcs .past_256
    cmp #160
    bcc .placed
    sbc #160
    bcs .placed
.past_256
    adc #95                 ; carry set: +96 = -160 modulo 256
.placed
    sta WSYNC
    sec
.divide
    sbc #15
    bcs .divide
    eor #7
    asl
    asl
    asl
    asl
    sta.w HMP0,x            ; TIMING: sta.w, one cycle more before the RESxx strobe
    sta RESP0,x
    rts

; Added to x (modulo 160) so that x is the object's leftmost pixel: the
; players show 6 pixels right of this routine's spot, the others 5.
vx_x_offset
    .byte 160-6, 160-6, 160-5, 160-5, 160-5

vx_restore_pointers SUBROUTINE
    ldx #2
    ldy #1
.player
    lda player0pointer,x
    sec
    sbc #2
    sta player0pointer,x
    bcs .no_borrow
    dec player0pointer+1,x
.no_borrow
    lda player0pointer,x
    clc
    adc player0y,y
    sta player0pointer,x
    bcc .no_carry
    inc player0pointer+1,x
.no_carry
    dex
    dex
    dey
    bpl .player
    rts

drawscreen SUBROUTINE
    ; --- set-up that needs no beam timing ---
    ; Players: a counter that reaches 0..height while the player shows. The
    ; byte before the graphics (a zero) is drawn on the line above, so height
    ; 0 shows nothing.
    lda player0y
    clc
    adc player0height
    sta vx_p0count
    dec vx_p0count
    lda player1y
    clc
    adc player1height
    sta vx_p1count
    dec vx_p1count
    jsr vx_aim_pointers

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
    dec vx_blcount          ; the ball is vertically delayed like the players

    lda #0
    sta GRP0
    sta GRP1
    sta GRP0
    sta ENAM0
    sta ENAM1
    sta ENABL
    sta PF0
    sta PF1
    sta PF2
    sta VDELP1
    lda #1
    sta VDELP0
    sta VDELBL

    ; Horizontal positions: one to two lines an object depending on x; the
    ; timer below absorbs the difference.
    ldx #4
.position
    lda player0x,x
    jsr vx_position
    dex
    bpl .position
    sta WSYNC
    sta HMOVE

    ; --- wait for the end of the vertical blank ---
.wait
    bit TIMINT
    bpl .wait

    ; --- first visible line: blank ---
    sta WSYNC
    lda #0
    sta VBLANK
    sta CXCLR
    sta vx_row
    ldy #$FF                ; pair index; the first pair makes it 0
    sta WSYNC
    sta GRP1                ; 0-3 as the row-change line does at 2-5
    ldx vx_row              ; 3-6
    bit $80                 ; 6-9  TIMING: bit $80 delay
    jmp vx_row_load         ; 9-12

    ; --- line pair, first line: missile 0, player 0 ---
vx_pair
    sta GRP1                ; 3-6  shows player 0, player 1 and ball as computed last pair
vx_pair_a
    lda vx_m0last           ; 6
    dcp vx_m0count          ; 9   carry set while the missile shows; TIMING: dcp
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
    bit $80                 ; 42  TIMING: bit $80 delay
    stx PF2                 ; 45-48  right PF2 must land right after the left one
    sta PF1                 ; 48-51
    lda player0height       ; 51
    dcp vx_p0count          ; 54  TIMING: dcp
    bcs .draw0              ; 59
    lda #0                  ; 61
    .byte $2C               ; 63  TIMING: BIT abs skips the load
.draw0
    lda (player0pointer),y  ; 62  TIMING: (ptr),y; a page crossing (the aimed pointer
                            ;     may sit a page below the table) is absorbed by the WSYNC
    sta GRP0                ; 67-70  held by the vertical delay until GRP1 is written
    sta WSYNC               ; 70-73

    ; --- line pair, second line: missile 1, ball, player 1 ---
    lda vx_m1last           ; 0
    dcp vx_m1count          ; 3   TIMING: dcp
    lda #1                  ; 8
    adc #0                  ; 10
    sta ENAM1               ; 12-15
    lda vx_pf_left1         ; 15
    sta PF1                 ; 18-21
    lda vx_pf_left2         ; 21
    sta PF2                 ; 24-27
    lda vx_bllast           ; 27
    dcp vx_blcount          ; 30  TIMING: dcp
    lda #1                  ; 35
    adc #0                  ; 37
    sta ENABL               ; 39-42  vertically delayed
    lda vx_pf_right1        ; 42
    stx PF2                 ; 45-48
    sta PF1                 ; 48-51
    lda player1height       ; 51
    dcp vx_p1count          ; 54  TIMING: dcp
    bcs .draw1              ; 59
    lda #0                  ; 61
    .byte $2C               ; 63  TIMING: BIT abs skips the load
.draw1
    lda (player1pointer),y  ; 62  TIMING: (ptr),y; a page crossing is absorbed by the WSYNC
    cpy vx_row_end          ; 67
    sta WSYNC               ; 70-73
    bne vx_pair             ; 0-3 (A = player 1's byte for the next pair)

    ; --- row-change line: load the next playfield row (objects unchanged) ---
    sta GRP1                ; 2-5
    ldx vx_row              ; 5
    cpx #VX_PF_ROWS         ; 8
    beq vx_playfield_done   ; 10
vx_row_load
    lda vx_playfield,x      ; 12
    sta PF1                 ; 16-19
    sta vx_pf_left1         ; 19
    lda vx_playfield+11,x   ; 22
    sta PF2                 ; 26-29
    sta vx_pf_left2         ; 29
    lda vx_playfield+33,x   ; 32
    sta vx_pf_right1        ; 36
    lda vx_playfield+22,x   ; 39
    nop                     ; 43
    sta PF2                 ; 45-48
    ldx vx_pf_right1        ; 48
    stx PF1                 ; 51-54
    tax                     ; 54  X = right PF2 for the whole row
    tya                     ; 56
    clc                     ; 58
    adc #7                  ; 60
    sta vx_row_end          ; 62
    inc vx_row              ; 65
    sta WSYNC               ; 70-73
    bit $80                 ; 0   TIMING: bit $80 delay
    jmp vx_pair_a           ; 3-6

vx_playfield_done           ; 13
    include "score.asm"
