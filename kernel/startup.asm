; Power-on: clear RAM and the TIA, set defaults, start an overscan's timer
; and run the program from its first line (as if drawscreen had returned).

VX_DEFAULT_COLUP0 = $1E     ; yellow
VX_DEFAULT_COLUP1 = $9E     ; light blue
VX_DEFAULT_COLUPF = $C6     ; green
VX_DEFAULT_SCORECOLOR = $0E ; white
VX_RANDOM_SEED    = $ACE1   ; any non-zero value

vx_start SUBROUTINE
    sei
    cld
    ldx #0
    txa
.clear                      ; $FF..$00: RAM and TIA; ends with the stack at $FF
    dex
    txs
    pha
    bne .clear
    lda #<VX_RANDOM_SEED
    sta vx_random
    lda #>VX_RANDOM_SEED
    sta vx_random+1
    lda #<vx_blank_sprite
    sta player0pointer
    sta player1pointer
    lda #>vx_blank_sprite
    sta player0pointer+1
    sta player1pointer+1
    lda #1                  ; reflected playfield: the kernel's right half relies on it
    sta CTRLPF
    sta VDELP0              ; player 0 and the ball are always vertically delayed
    sta VDELBL
    lda #VX_DEFAULT_COLUP0
    sta COLUP0
    lda #VX_DEFAULT_COLUP1
    sta COLUP1
    lda #VX_DEFAULT_COLUPF
    sta COLUPF
    lda #VX_DEFAULT_SCORECOLOR
    sta scorecolor
    lda #2
    sta VBLANK
    lda #VX_OVERSCAN_TIMER
    sta TIM64T
    jmp vx_program_start

; BRK lands here once execution leaves the program's last line: keep the
; picture going with the program's last state.
vx_ran_off_end SUBROUTINE
    ldx #$FF
    txs
.forever
    jsr drawscreen
    jmp .forever

vx_blank_sprite
    .byte 0
