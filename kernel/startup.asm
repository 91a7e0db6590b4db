; Power-on: clear RAM and the TIA, set defaults, start the first frame's
; timer and run the program from its first line.

VX_DEFAULT_COLUP0 = $1E     ; yellow
VX_DEFAULT_COLUP1 = $9E     ; light blue
VX_DEFAULT_COLUPF = $C6     ; green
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
    lda #VX_DEFAULT_COLUP0
    sta COLUP0
    lda #VX_DEFAULT_COLUP1
    sta COLUP1
    lda #VX_DEFAULT_COLUPF
    sta COLUPF
    jsr vx_vertical_sync
    jmp vx_program_start

; Vertical sync and the timer for the program's share of the vertical blank.
vx_vertical_sync
    lda #2
    sta WSYNC
    sta VSYNC
    sta WSYNC
    sta WSYNC
    sta WSYNC
    lda #0
    sta VSYNC
    lda #VX_VBLANK_TIMER
    sta TIM64T
    rts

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
