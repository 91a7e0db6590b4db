; Input tests: each returns with Z set when the condition holds (stick
; pushed, button pressed, switch in that position) and clear otherwise.
; They change only A and the flags. They share one test: each loads its mask and skips the next load (the
; $2C byte makes it the operand of a BIT).

joy0right
    lda #$80
    .byte $2C
joy0left
    lda #$40
    .byte $2C
joy0down
    lda #$20
    .byte $2C
joy0up
    lda #$10
    .byte $2C
joy1right
    lda #$08
    .byte $2C
joy1left
    lda #$04
    .byte $2C
joy1down
    lda #$02
    .byte $2C
joy1up
    lda #$01
    and SWCHA
    rts

switchrightb                ; right difficulty at B
    lda #$80
    .byte $2C
switchleftb                 ; left difficulty at B
    lda #$40
    .byte $2C
switchbw                    ; colour switch at black and white
    lda #$08
    .byte $2C
switchselect                ; pressed
    lda #$02
    .byte $2C
switchreset                 ; pressed
    lda #$01
    and SWCHB
    rts

joy0fire
    lda INPT4
    and #$80
    rts
joy1fire
    lda INPT5
    and #$80
    rts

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
