; The picture loop of drawscreen and the score (included first in the
; kernel, so its timed branches stay within one page; the checks below stop
; the assembly when an edit moves one across). drawscreen enters it at
; vx_row_body for row 0.
;
; Registers in the loop: A player 1's next byte, X the row's right PF2,
; Y the line-pair index + 1, S the row - 11 (zero-page indexes wrap).
;
; Cycle counts in the display loops (here, in score.asm and in drawscreen's
; timed lines): "; 6" says the instruction starts at cycle 6 of its scan
; line, cycle 0 being the first after the WSYNC that began the line;
; "; 18-21" gives the start and the end of a store, whose write lands in its
; last cycle. A line has 76 cycles. Each count assumes the instructions
; above it on the line took their documented time, so every trick that
; bends that time is marked TIMING:
;   dcp zp    undocumented opcode (DEC and CMP in one, 5 cycles): counts an
;             object's lines down and sets carry while it shows
;   bit $80   a 3-cycle delay that changes only flags (nop takes 2)
;   .byte $2C the BIT absolute opcode: swallows the next 2-byte load, a
;             4-cycle skip that keeps both paths the same length
;   sta.w     absolute addressing forced on a zero-page register: 4 cycles
;             instead of 3
;   (ptr),y   5 cycles only when the read stays in the pointer's page; a
;             page crossing adds one
;   abs,x     the row colours' read crosses a page on purpose: 5 cycles (a
;             pfcolors table in the last 11 bytes of a page makes it 4 for
;             the first rows; a cycle early still draws the same picture)

    ; Stops the assembly when a branch from {1} back to {2} crosses a page
    ; (a taken branch across a page takes a cycle more).
    MAC VX_SAME_PAGE
    if >{1} != >{2}
        echo "error: the timed code from", {2}, "to", {1}, "crosses a page"
        err
    endif
    ENDM

vx_picture SUBROUTINE
    ; --- line pair, first line: missile 0, player 0 ---
vx_pair
    sta GRP1                ; 3-6  shows player 0, player 1 and ball as computed last pair
    lda vx_m0last           ; 6
    dcp vx_m0count          ; 9   TIMING: dcp; carry set while the missile shows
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
    bit $80                 ; 42  TIMING: bit $80
    stx PF2                 ; 45-48  right PF2 must land right after the left one
    sta PF1                 ; 48-51
    lda player0height       ; 51
    dcp vx_p0count          ; 54  TIMING: dcp
    bcs .draw0              ; 59
    lda #0                  ; 61
    .byte $2C               ; 63  TIMING: .byte $2C skips the load
.draw0
    lda (player0pointer),y  ; 62  TIMING: (ptr),y (6 across a page: still in time)
    sta GRP0                ; 67-70  held by the vertical delay until GRP1 is written
    sta WSYNC               ; 70-73

    ; --- line pair, second line: missile 1, ball, player 1 ---
    lda vx_m1last           ; 0
    dcp vx_m1count          ; 3  TIMING: dcp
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
    .byte $2C               ; 63  TIMING: .byte $2C skips the load
.draw1
    lda (player1pointer),y  ; 62  TIMING: (ptr),y (6 across a page: still in time)
    dec vx_pairs_left       ; 67
vx_pair_end
    sta WSYNC               ; 72-75
    bne vx_pair             ; 0-3 (A = player 1's byte for the next pair)

    ; --- row-change line: the next playfield row; objects repeat the line
    ; above, so player 1's byte waits. S = row - 11 (zero-page indexes wrap).
    tsx                     ; 2
    beq vx_picture_done     ; 4
    sta vx_p1byte           ; 6
vx_row_body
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

    VX_SAME_PAGE *, vx_pair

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

    ; The sprite pointer {1} moved back by y ({2}) for the program (32 cycles).
    MAC VX_POINTER_BACK
    lda {2}
    asl                     ; carry = sign of y
    lda #0
    adc #$FF
    eor #$FF                ; $FF for a negative y, else 0
    tax
    lda {1}
    clc
    adc {2}
    sta {1}
    txa
    adc {1}+1
    sta {1}+1
    ENDM

    ; Picture line 184, from cycle 0: blanked from here on; the overscan's
    ; timer starts, and drawscreen returns.
    MAC VX_PICTURE_END
    lda #2                  ; 0
    sta VBLANK              ; 2-5
    lda #VX_OVERSCAN_TIMER  ; 5
    sta TIM64T              ; 7-11 (written at cycle 10)
    rts
    ENDM

    ; Picture lines 166-183: the score, or as many blank lines without one.
    if VX_USE_SCORE
    include "score.asm"
    else
    include "no_score.asm"
    endif
