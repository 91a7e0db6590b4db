; First half of a cartridge: equates, the program's variable aliases, the
; kernel. The build wraps a compiled program like this:
;       include "cartridge_start.asm"
;       include "<program>.asm"
;       include "cartridge_end.asm"
; Equates come first so DASM knows every zero-page symbol before its use.

    processor 6502
    include "vcs_registers.h"
    include "ram_map.h"
    include "vexmor_variable_redefs.h"
    include "playfield_block.asm"

; The score font (both copies, if the program has a score) ends below
; $FFF4, leaving $FFF4-$FFFB (the bank-switching addresses of larger
; cartridges) and the vectors free.
VX_FONT_ADDRESS = $FFF4 - 160 * VX_USE_SCORE

    ifnconst VX_CARTRIDGE_START
VX_CARTRIDGE_START = $F000  ; $F800 for a 2 KB cartridge
    endif
    org VX_CARTRIDGE_START, 0  ; gaps filled with 0 (BRK): running off the program's end traps
vx_kernel_start
    include "kernel_code.asm"
vx_kernel_end

    SUBROUTINE              ; a clean scope for the program's local labels
vx_program_start
