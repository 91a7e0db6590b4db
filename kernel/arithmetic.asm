; Byte arithmetic for the build's expressions: a product or quotient by a
; value known only at run time (by a constant the build writes a
; shift-and-add sequence instead). Each routine is assembled only when the
; program calls it (VX_USE_MULTIPLY, VX_USE_DIVIDE).
;
; In: A the left side, vx_factor the right. Out: A. vx_factor and
; vx_product are changed; X is kept.

    if VX_USE_MULTIPLY
; A * vx_factor, mod 256: A doubled for each bit of the factor, from the
; lowest, and added where the bit is 1. Changes only A and the flags.
vx_multiply SUBROUTINE
    sta vx_product          ; the left side, doubled each round
    lda #0
    beq .test               ; always
.add
    clc
    adc vx_product
.double
    asl vx_product
.test
    lsr vx_factor           ; the factor's lowest bit into the carry
    bcs .add
    bne .double             ; bits left: go on doubling
    rts
    endif

    if VX_USE_DIVIDE
; A / vx_factor rounded down; 255 when vx_factor is 0. Long division: the
; dividend's bits shift into the remainder one by one, and the quotient's
; bits into vx_product behind them. Changes A, Y and the flags.
vx_divide SUBROUTINE
    sta vx_product
    lda #0                  ; the remainder
    ldy #8
.bit
    asl vx_product          ; the dividend's next bit...
    rol                     ; ...into the remainder: below 256, as it was
    cmp vx_factor           ; below the divisor, at most the 7 bits above
    bcc .next
    sbc vx_factor           ; the carry is set
    inc vx_product          ; the quotient's bit
.next
    dey
    bne .bit
    lda vx_product
    rts
    endif
