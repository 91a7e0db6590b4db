; Object positions: for x (players) or x + 1 (missiles and ball), the fine
; motion in the high nibble and the coarse count in the low nibble. A count
; of q strobes RESxx at cycle 22 + 5q, which puts a player at pixel
; VX_FIRST_PIXEL + 15q; HMOVE then moves it by -7 to +8 pixels.
VX_FIRST_PIXEL = 3
VX_MOTION_SIZE = 161

; The table comes first in the kernel and within one page
; (kernel_code.asm), so every lookup takes the same 4 cycles whichever parts
; follow it.
vx_motion
.x  SET 0
    REPEAT VX_MOTION_SIZE
.t  SET .x
    if .t >= 160
.t  SET .t - 160
    endif
.q  SET (.t - VX_FIRST_PIXEL + 7) / 15
    if .q > 10
.q  SET 10
    endif
.right SET .t - VX_FIRST_PIXEL - 15 * .q
    .byte (((0 - .right) & 15) << 4) | .q
.x  SET .x + 1
    REPEND

vx_no_hook
    rts
