; Second half of a cartridge: what the kernel takes from the program, the
; digit font and the vectors. Nothing here opens a SUBROUTINE, so the
; program's local labels stay valid.

; A program that does not fit only says so: the build reads this line as
; the error and writes no image. No err here, since an early pass counts a
; forward smart branch long that the last pass makes short, and echo
; prints in the last pass only.
vx_program_end
    if vx_program_end > VX_FONT_ADDRESS
        echo "error: the program is", [vx_program_end - VX_FONT_ADDRESS]d, "bytes too large for the cartridge"
    endif

; The program's `vblank` line, called once a frame in the vertical blank.
    ifconst .vblank
vx_hook = .vblank
    else
vx_hook = vx_no_hook
    endif

; The program's `pfcolors` table (a colour for each playfield row, top row
; first) switches on a colour a row; without one the kernel leaves COLUPF
; alone (its row-change writes go to an address that is no register).
    ifconst pfcolors
VX_ROW_COLOURS       = pfcolors
VX_ROW_COLOUR_TARGET = COLUPF
    else
VX_ROW_COLOURS       = vx_kernel_start
VX_ROW_COLOUR_TARGET = $2D
    endif

    org VX_FONT_ADDRESS
    include "font.asm"

    org $FFFC
    .word vx_start          ; reset
    .word vx_ran_off_end    ; BRK: the program ran into the zero-filled gap
