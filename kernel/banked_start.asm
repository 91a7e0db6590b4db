; First part of a bank-switched cartridge: 2, 4 or 8 banks of 4 KB (8 KB F8,
; 16 KB F6, 32 KB F4), each seen at $1000-$1FFF (and its mirror $F000-$FFFF)
; while it is selected. The banks are assembled at $1000: a bank whose lines
; do not fit then runs on into $2000 rather than past $FFFF, where DASM would
; stop before the last pass, so the build reports exactly how much is over. The
; build sets VX_BANKS and wraps the program like this:
;       VX_BANKS = 4
;       include "banked_start.asm"
;       VX_BANK_BEGIN 1
;       <bank 1's lines>
;       VX_BANK_END 1
;       VX_BANK_BEGIN 2
;       ...                       (every bank of the image, in order)
;
; Layout of a bank (what every bank has stands at the same address in each,
; so it reads the same whichever bank is selected):
;   $1000            the ways back from far gosubs (VX_SHARED), every bank
;                    in bank 1: the sprite and pfcolors tables (VX_TABLES)
;                    and the kernel (kernel_code.asm), where drawscreen runs
;                    the bank's program lines and its jumps to other banks
;   VX_HOOK_ADDRESS  bank 1: the far call of a vblank line in another bank
;   VX_FONT_ADDRESS  bank 1: the score font, 160 bytes, with a score
;   VX_STUBS_ADDRESS the other banks: the kernel's stubs (vx_far_NAME)
;   VX_SWITCH_ADDRESS  reset and BRK entries, one switch entry a bank (below)
;   $1FF4-$1FFB      hotspots: reading one selects a bank; nothing else is
;                    ever stored or read there
;   $1FFC            reset and BRK vectors

    processor 6502
    include "vcs_registers.h"
    include "ram_map.h"
    include "vexmor_variable_redefs.h"
    include "playfield_block.asm"

; Reading VX_HOTSPOT0 + b selects bank b + 1: F8 $1FF8-$1FF9, F6 $1FF6-$1FF9,
; F4 $1FF4-$1FFB.
VX_BANK_ORIGIN = $1000
    if VX_BANKS = 8
VX_HOTSPOT0 = $1FF4
    else
VX_HOTSPOT0 = $1FFA - VX_BANKS
    endif

; Switch entries: vx_bank_N reads bank N's hotspot with a NOP (which
; changes no register and no flag), and the instruction after it comes from
; bank N, where the same place holds an rts. So a far jump pushes its target
; - 1 and jumps to vx_bank_N. A far gosub pushes, below that, the address - 1
; of its way back in VX_SHARED (lda the caller's hotspot, jmp to the line
; after the call), which the callee's plain rts goes through.
; An rts reads the byte after it before it pulls the address, so the last
; entry ends one byte below the first hotspot: an rts at $1FF3 would select
; bank 1 (F4) on its way out.
VX_SWITCH_ENTRY   = 4                   ; nop abs + rts
VX_ENTRIES        = 6 + 6               ; the reset entry and the BRK entry
VX_SWITCH_ADDRESS = $1FF4 - 1 - VX_ENTRIES - VX_SWITCH_ENTRY * VX_BANKS
VX_FONT_ADDRESS   = VX_SWITCH_ADDRESS - 160 * VX_USE_SCORE ; within page $1F: the score reads it without page crossings

; One kernel per cartridge, in bank 1: drawscreen always runs there. It calls
; the program's vblank line (in bank VX_HOOK_BANK, set by the build) through
; vx_hook: the line itself in bank 1, else a far call at VX_HOOK_ADDRESS in
; bank 1 whose return goes through bank 1's switch entry (2 bytes of stack
; more).
    ifconst VX_HOOK_BANK
      if VX_HOOK_BANK == 1
VX_HOOK_SIZE = 0
vx_hook      = vx_vblank
      else
VX_HOOK_SIZE = 15
vx_hook      = VX_HOOK_ADDRESS
      endif
    else
VX_HOOK_SIZE = 0
vx_hook      = vx_no_hook
    endif
VX_HOOK_ADDRESS = VX_FONT_ADDRESS - VX_HOOK_SIZE
VX_BANK1_TOP    = VX_HOOK_ADDRESS       ; bank 1's lines end below it

; The other banks call the kernel's routines through stubs below their
; switch entries (the same address in each): vx_far_NAME keeps A, pushes the
; way back (bank N's switch entry) and NAME's address, and switches to bank
; 1, where NAME's rts comes back through vx_bank_N with A, X, Y and the
; flags as NAME left them. The build calls vx_far_NAME for NAME outside bank 1.
; A kernel call from another bank takes 2 bytes of stack more while NAME
; runs, and 6 in all for a moment before the switch (emulator.stack_depth).
VX_FAR_STUB  = 19
vx_far_a     = vx_scratch+7             ; A for a moment (drawscreen's and the score's own byte)
VX_FAR_COUNT = 1 + VX_USE_PFPIXEL + VX_USE_PFHLINE + VX_USE_PFVLINE + VX_USE_PFSCROLL + VX_USE_PFHIT + VX_USE_RANDOM + VX_USE_JOY0RIGHT + VX_USE_JOY0LEFT + VX_USE_JOY0DOWN + VX_USE_JOY0UP + VX_USE_JOY1RIGHT + VX_USE_JOY1LEFT + VX_USE_JOY1DOWN + VX_USE_JOY1UP + VX_USE_JOY0FIRE + VX_USE_JOY1FIRE + VX_USE_SWITCHRIGHTB + VX_USE_SWITCHLEFTB + VX_USE_SWITCHBW + VX_USE_SWITCHSELECT + VX_USE_SWITCHRESET + VX_USE_MULTIPLY + VX_USE_DIVIDE
VX_STUBS_ADDRESS = VX_SWITCH_ADDRESS - VX_FAR_STUB * VX_FAR_COUNT
VX_OTHER_TOP     = VX_STUBS_ADDRESS     ; the other banks' lines end below it

    ; VX_FAR NAME, BANK: the stub of routine NAME in bank BANK.
    MAC VX_FAR
vx_far_{1}
    sta vx_far_a
    lda #>(vx_bank_{2}-1)
    pha
    lda #<(vx_bank_{2}-1)
    pha
    lda #>({1}-1)
    pha
    lda #<({1}-1)
    pha
    lda vx_far_a
    jmp vx_bank_1
    ENDM

    ; VX_FAR_IF USED, NAME, BANK
    MAC VX_FAR_IF
    if {1}
    VX_FAR {2}, {3}
    endif
    ENDM

    ; The stubs of bank {1}, for the routines the program uses.
    MAC VX_FAR_STUBS
    VX_FAR drawscreen, {1}
    VX_FAR_IF VX_USE_PFPIXEL, pfpixel, {1}
    VX_FAR_IF VX_USE_PFHLINE, pfhline, {1}
    VX_FAR_IF VX_USE_PFVLINE, pfvline, {1}
    VX_FAR_IF VX_USE_PFSCROLL, pfscroll, {1}
    VX_FAR_IF VX_USE_PFHIT, pfhit, {1}
    VX_FAR_IF VX_USE_RANDOM, randomize, {1}
    VX_FAR_IF VX_USE_JOY0RIGHT, joy0right, {1}
    VX_FAR_IF VX_USE_JOY0LEFT, joy0left, {1}
    VX_FAR_IF VX_USE_JOY0DOWN, joy0down, {1}
    VX_FAR_IF VX_USE_JOY0UP, joy0up, {1}
    VX_FAR_IF VX_USE_JOY1RIGHT, joy1right, {1}
    VX_FAR_IF VX_USE_JOY1LEFT, joy1left, {1}
    VX_FAR_IF VX_USE_JOY1DOWN, joy1down, {1}
    VX_FAR_IF VX_USE_JOY1UP, joy1up, {1}
    VX_FAR_IF VX_USE_JOY0FIRE, joy0fire, {1}
    VX_FAR_IF VX_USE_JOY1FIRE, joy1fire, {1}
    VX_FAR_IF VX_USE_SWITCHRIGHTB, switchrightb, {1}
    VX_FAR_IF VX_USE_SWITCHLEFTB, switchleftb, {1}
    VX_FAR_IF VX_USE_SWITCHBW, switchbw, {1}
    VX_FAR_IF VX_USE_SWITCHSELECT, switchselect, {1}
    VX_FAR_IF VX_USE_SWITCHRESET, switchreset, {1}
    VX_FAR_IF VX_USE_MULTIPLY, vx_multiply, {1}
    VX_FAR_IF VX_USE_DIVIDE, vx_divide, {1}
    ENDM

; The program's pfcolors table (VX_PFCOLORS set by the build) is in
; VX_TABLES, in bank 1 with drawscreen.
    ifconst VX_PFCOLORS
VX_ROW_COLOURS       = pfcolors
VX_ROW_COLOUR_TARGET = COLUPF
    else
VX_ROW_COLOURS       = VX_BANK_ORIGIN
VX_ROW_COLOUR_TARGET = $2D
    endif

vx_bank_1 = VX_SWITCH_ADDRESS + VX_ENTRIES
vx_bank_2 = vx_bank_1 + VX_SWITCH_ENTRY
vx_bank_3 = vx_bank_2 + VX_SWITCH_ENTRY
vx_bank_4 = vx_bank_3 + VX_SWITCH_ENTRY
vx_bank_5 = vx_bank_4 + VX_SWITCH_ENTRY
vx_bank_6 = vx_bank_5 + VX_SWITCH_ENTRY
vx_bank_7 = vx_bank_6 + VX_SWITCH_ENTRY
vx_bank_8 = vx_bank_7 + VX_SWITCH_ENTRY

vx_program_start = vx_bank1_program    ; where the kernel's start-up goes on

; Once a bank has overflowed, the following banks run on where it ended (an
; org back would stop DASM), so each still reports its own space left.
vx_banks_overflowed SET 0

; VX_BANK_BEGIN N: bank N from its first byte up to its program lines:
; VX_SHARED at the same address in every bank, then in bank 1 the sprite
; and pfcolors tables and the kernel.
; The program follows it with a SUBROUTINE of its own, so each bank's local
; labels are a scope apart (a SUBROUTINE inside a macro ends with the macro).
    MAC VX_BANK_BEGIN
    if !vx_banks_overflowed
    org ({1} - 1) * $1000, 0
    endif
    rorg VX_BANK_ORIGIN
    VX_SHARED               ; the ways back from far gosubs (a macro of program.asm)
    if {1} == 1
    VX_TABLES               ; sprite tables and pfcolors, which drawscreen reads
    include "kernel_code.asm"
    endif
vx_bank{1}_program
    ENDM

; VX_BANK_END N: reports the space left in bank N and fills in the top of the
; bank: in bank 1 the far call of the vblank line and the font, in the
; others the kernel's stubs; then in each the entries. A bank whose lines do
; not fit gets no top, and the build reports it from the negative figure: no
; err here, since the first pass may count a forward branch long that the
; last pass makes short.
    MAC VX_BANK_END
vx_bank{1}_end
    if {1} == 1
vx_bank{1}_top = VX_BANK1_TOP
    else
vx_bank{1}_top = VX_OTHER_TOP
    endif
    echo "   ", [vx_bank{1}_top - vx_bank{1}_end]d, "bytes of ROM space left in bank", [{1}]d
    if vx_bank{1}_end > vx_bank{1}_top
vx_banks_overflowed SET 1
    endif
    if !vx_banks_overflowed
    if {1} == 1
    if VX_HOOK_SIZE > 0
    org VX_HOOK_ADDRESS - VX_BANK_ORIGIN, 0
    rorg VX_HOOK_ADDRESS
    lda #>(vx_bank_1-1)     ; the hook's return: back into bank 1
    pha
    lda #<(vx_bank_1-1)
    pha
    lda #>(vx_vblank-1)
    pha
    lda #<(vx_vblank-1)
    pha
    jmp vx_bank_1 + [VX_HOOK_BANK - 1] * VX_SWITCH_ENTRY  ; [ ]: ( ) would make it jmp (indirect)
    endif
    org VX_FONT_ADDRESS - VX_BANK_ORIGIN, 0
    rorg VX_FONT_ADDRESS
    include "font.asm"
    else
    org ({1} - 1) * $1000 + VX_STUBS_ADDRESS - VX_BANK_ORIGIN, 0
    rorg VX_STUBS_ADDRESS
    VX_FAR_STUBS {1}
    endif
    if * != VX_SWITCH_ADDRESS
        echo "error: the top of bank", [{1}]d, "does not end where banked_start.asm puts the switch entries"
        err
    endif
    include "bank_top.asm"
    org ({1} - 1) * $1000 + $0FFC, 0
    rorg VX_BANK_ORIGIN + $0FFC
    .word vx_bank_reset     ; the console may start in any bank
    .word vx_bank_brk       ; BRK: this bank's lines ran into the zero-filled gap
    endif
    ENDM
