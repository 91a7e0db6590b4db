; Playfield drawing: pfpixel, pfhline, pfvline, pfscroll.
; In: X column (0-31), Y row (0-10), temp3 far end, A mode (0 set, 1 clear,
; 2 flip). Pixels outside 32 x 11 are skipped, so nothing outside the
; playfield buffer is ever written. Use only kernel scratch besides temp3.
; Each routine is assembled when the program uses it or a routine that calls it.

VX_LINES  = VX_USE_PFHLINE | VX_USE_PFVLINE
VX_PIXELS = VX_USE_PFPIXEL | VX_LINES
VX_PIXEL_TABLES = VX_PIXELS | VX_USE_PFHIT

; The pixel at column X, row vx_saved_y: Y = its byte in vx_playfield,
; X = its bit in vx_column_bit.
    MAC VX_PIXEL_ADDRESS
    txa
    lsr
    lsr
    lsr
    tay
    lda vx_block_offset,y
    clc
    adc vx_saved_y
    tay
    txa
    and #15
    tax
    ENDM

    if VX_PIXELS
pfpixel SUBROUTINE
    cpx #VX_PF_COLUMNS
    bcs .done
    cpy #VX_PF_ROWS
    bcs .done
    sta vx_mode
    sty vx_saved_y
    stx vx_saved_x
    VX_PIXEL_ADDRESS
    lda vx_mode
    beq .set
    lsr
    beq .clear
    lda vx_playfield,y
    eor vx_column_bit,x
    jmp .store
.set
    lda vx_playfield,y
    ora vx_column_bit,x
    jmp .store
.clear
    lda vx_column_bit,x
    eor #$FF
    and vx_playfield,y
.store
    sta vx_playfield,y
    ldx vx_saved_x
    ldy vx_saved_y
    lda vx_mode
.done
    rts
    endif

    if VX_USE_PFHIT
; pfhit: Z set when the playfield pixel under picture pixel pfx, line pair
; pfy is lit: what an object at x pfx, y pfy would touch there. Off the
; playfield (x below 16 or from 144, y from 77) nothing is lit.
pfhit SUBROUTINE
    lda pfy
    cmp #77
    bcs .unlit
    ldy #$FF
    sec
.row
    iny
    sbc #7
    bcs .row                ; Y = row = y / 7
    sty vx_saved_y
    lda pfx
    sec
    sbc #16
    bmi .unlit              ; x 0-15 and 144-255
    lsr
    lsr
    tax                     ; X = column
    VX_PIXEL_ADDRESS
    lda vx_playfield,y
    and vx_column_bit,x
    beq .unlit
    lda #0                  ; Z set: lit
    rts
.unlit
    lda #1                  ; Z clear
    rts
    endif

    if VX_USE_PFHLINE
; Line from column X to column temp3 (either order) on row Y.
pfhline SUBROUTINE
    sta vx_mode
    jsr vx_order_ends       ; X = first, vx_last = last, both clipped to 31
    bcs .done
.loop
    lda vx_mode
    jsr pfpixel
    cpx vx_last
    inx
    bcc .loop
.done
    rts
    endif

    if VX_USE_PFVLINE
; Line from row Y to row temp3 (either order) in column X.
pfvline SUBROUTINE
    sta vx_mode
    stx vx_first            ; swap X and Y roles for vx_order_ends
    tya
    tax
    lda #VX_PF_ROWS-1
    jsr vx_order_ends_max
    bcs .done
    txa
    tay
    ldx vx_first
.loop
    lda vx_mode
    jsr pfpixel
    cpy vx_last
    iny
    bcc .loop
.done
    rts
    endif

    if VX_LINES
; X and temp3 sorted into X (first) and vx_last, vx_last clipped to the
; maximum (31, or A for vx_order_ends_max). Carry set: nothing to draw.
vx_order_ends SUBROUTINE
    lda #VX_PF_COLUMNS-1
vx_order_ends_max
    pha
    cpx temp3
    bcc .ordered
    txa                     ; X >= temp3: swap
    ldx temp3
    .byte $2C               ; skip the next load
.ordered
    lda temp3
    sta vx_last
    pla
    cmp vx_last
    bcs .clipped
    sta vx_last
.clipped
    cpx vx_last             ; first beyond the clipped last: nothing
    beq .ok
    bcs .none
.ok
    clc
    rts
.none
    sec
    rts
    endif

    if VX_USE_PFSCROLL
; Scrolls the playfield one pixel with wrap-around: A = 0 left, 1 right,
; 2 up, 4 down (other values do nothing).
pfscroll SUBROUTINE
    cmp #1
    bcc .left
    beq .right
    cmp #2
    beq .up
    cmp #4
    beq .down
    rts
.left                       ; column 0 wraps to column 31
    ldx #VX_PF_ROWS-1
.left_row
    lda vx_playfield,x
    asl
    ror vx_playfield+33,x
    rol vx_playfield+22,x
    ror vx_playfield+11,x
    rol vx_playfield,x
    dex
    bpl .left_row
    rts
.right                      ; column 31 wraps to column 0
    ldx #VX_PF_ROWS-1
.right_row
    lda vx_playfield+33,x
    asl
    ror vx_playfield,x
    rol vx_playfield+11,x
    ror vx_playfield+22,x
    rol vx_playfield+33,x
    dex
    bpl .right_row
    rts
.up                         ; row 0 wraps to row 10, in each of the 4 blocks
    ldx #0
.up_block
    lda vx_playfield,x
    pha
    ldy #VX_PF_ROWS-1
.up_row
    lda vx_playfield+1,x
    sta vx_playfield,x
    inx
    dey
    bne .up_row
    pla
    sta vx_playfield,x
    inx
    cpx #VX_PF_ROWS*4
    bne .up_block
    rts
.down                       ; row 10 wraps to row 0
    ldx #VX_PF_ROWS*4-1
.down_block
    lda vx_playfield,x
    pha
    ldy #VX_PF_ROWS-1
.down_row
    lda vx_playfield-1,x
    sta vx_playfield,x
    dex
    dey
    bne .down_row
    pla
    sta vx_playfield,x
    dex
    bpl .down_block
    rts
    endif

    if VX_PIXEL_TABLES
; Offset of each 8-column block, and the bit of each column within its block
; (blocks 0 and 2 have the leftmost column in bit 7, 1 and 3 in bit 0).
vx_block_offset
    .byte 0, 11, 22, 33
vx_column_bit
    .byte $80,$40,$20,$10,$08,$04,$02,$01, $01,$02,$04,$08,$10,$20,$40,$80
    endif
