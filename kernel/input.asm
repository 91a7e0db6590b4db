; Input tests: each returns with Z set when the condition holds (stick
; pushed, button pressed, switch in that position) and clear otherwise.
; They change only A and the flags. The stick tests share one test, and so
; do the switch tests: each loads its mask and skips the next load (the $2C
; byte makes it the operand of a BIT). A chain is assembled from the first
; test the program uses to its end, so each test takes as long as in the
; whole chain.

VX_JOY_1 = VX_USE_JOY0RIGHT
VX_JOY_2 = VX_JOY_1 | VX_USE_JOY0LEFT
VX_JOY_3 = VX_JOY_2 | VX_USE_JOY0DOWN
VX_JOY_4 = VX_JOY_3 | VX_USE_JOY0UP
VX_JOY_5 = VX_JOY_4 | VX_USE_JOY1RIGHT
VX_JOY_6 = VX_JOY_5 | VX_USE_JOY1LEFT
VX_JOY_7 = VX_JOY_6 | VX_USE_JOY1DOWN
VX_JOY_8 = VX_JOY_7 | VX_USE_JOY1UP

    if VX_JOY_1
joy0right
    lda #$80
    .byte $2C
    endif
    if VX_JOY_2
joy0left
    lda #$40
    .byte $2C
    endif
    if VX_JOY_3
joy0down
    lda #$20
    .byte $2C
    endif
    if VX_JOY_4
joy0up
    lda #$10
    .byte $2C
    endif
    if VX_JOY_5
joy1right
    lda #$08
    .byte $2C
    endif
    if VX_JOY_6
joy1left
    lda #$04
    .byte $2C
    endif
    if VX_JOY_7
joy1down
    lda #$02
    .byte $2C
    endif
    if VX_JOY_8
joy1up
    lda #$01
    and SWCHA
    rts
    endif

VX_SWITCH_1 = VX_USE_SWITCHRIGHTB
VX_SWITCH_2 = VX_SWITCH_1 | VX_USE_SWITCHLEFTB
VX_SWITCH_3 = VX_SWITCH_2 | VX_USE_SWITCHBW
VX_SWITCH_4 = VX_SWITCH_3 | VX_USE_SWITCHSELECT
VX_SWITCH_5 = VX_SWITCH_4 | VX_USE_SWITCHRESET

    if VX_SWITCH_1
switchrightb                ; right difficulty at B
    lda #$80
    .byte $2C
    endif
    if VX_SWITCH_2
switchleftb                 ; left difficulty at B
    lda #$40
    .byte $2C
    endif
    if VX_SWITCH_3
switchbw                    ; colour switch at black and white
    lda #$08
    .byte $2C
    endif
    if VX_SWITCH_4
switchselect                ; pressed
    lda #$02
    .byte $2C
    endif
    if VX_SWITCH_5
switchreset                 ; pressed
    lda #$01
    and SWCHB
    rts
    endif

    if VX_USE_JOY0FIRE
joy0fire
    lda INPT4
    and #$80
    rts
    endif
    if VX_USE_JOY1FIRE
joy1fire
    lda INPT5
    and #$80
    rts
    endif

    if VX_USE_RANDOM
; Random byte in A: one step of a 16-bit Galois shift register with taps
; $B400 (period 65535, the state never becomes 0), returned as the xor of
; its two bytes. Changes only A and the flags.
randomize SUBROUTINE
    lsr vx_random+1
    ror vx_random
    bcc .no_taps
    lda vx_random+1
    eor #$B4
    sta vx_random+1
.no_taps
    lda vx_random
    eor vx_random+1
    rts
    endif
