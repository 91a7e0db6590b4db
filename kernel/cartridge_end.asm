; Second half of a cartridge: the digit font at the top of ROM and the vectors.
; Nothing here opens a SUBROUTINE, so the program's local labels stay valid.

vx_program_end
    if vx_program_end > VX_FONT_ADDRESS
        echo "error: the program is", [vx_program_end - VX_FONT_ADDRESS]d, "bytes too large for the cartridge"
        err
    endif

    org VX_FONT_ADDRESS
    include "font.asm"

    org $FFFC
    .word vx_start          ; reset
    .word vx_ran_off_end    ; BRK: the program ran into the zero-filled gap
