; RAM map of the console's 128 bytes ($80-$FF). Everything a program may use
; comes first; the kernel's scratch bytes and the stack follow.
;
;   $80-$99  a .. z             program variables, one byte each
;   $9A-$9E  object x           player0x player1x missile0x missile1x ballx
;   $9F-$A3  object y           player0y player1y missile0y missile1y bally
;   $A4-$A6  heights            missile0height missile1height ballheight
;   $A7-$AA  sprite pointers    player0pointer, player1pointer (low byte first)
;   $AB-$AC  sprite heights     player0height player1height
;   $AD-$AF  score              packed BCD, most significant byte first
;   $B0-$B5  temp1 .. temp6     scratch; drawscreen overwrites all six
;   $B6-$BD  kernel scratch     private to the kernel routines
;   $BE-$BF  random state       16-bit generator state, never zero
;   $C0-$EB  playfield          4 columns of 11 bytes (see below)
;   $EC-$F1  register copies    COLUP0 COLUP1 NUSIZ0 NUSIZ1 REFP0 REFP1
;   $F2      scorecolor         colour of the six score digits
;   $F3-$FF  stack              13 bytes: 4 gosub levels (the vblank hook is
;                               one) + drawscreen + one kernel routine
;
; The x and y blocks are in object order (player0 player1 missile0 missile1
; ball) because the kernel positions the objects in a loop indexed by it.

a       = $80
b       = $81
c       = $82
d       = $83
e       = $84
f       = $85
g       = $86
h       = $87
i       = $88
j       = $89
k       = $8A
l       = $8B
m       = $8C
n       = $8D
o       = $8E
p       = $8F
q       = $90
r       = $91
s       = $92
t       = $93
u       = $94
v       = $95
w       = $96
x       = $97
y       = $98
z       = $99

player0x        = $9A
player1x        = $9B
missile0x       = $9C
missile1x       = $9D
ballx           = $9E
player0y        = $9F
player1y        = $A0
missile0y       = $A1
missile1y       = $A2
bally           = $A3
missile0height  = $A4
missile1height  = $A5
ballheight      = $A6
player0pointer  = $A7
player1pointer  = $A9
player0height   = $AB
player1height   = $AC
score           = $AD

temp1   = $B0
temp2   = $B1
temp3   = $B2
temp4   = $B3
temp5   = $B4
temp6   = $B5

pfx     = temp5 ; pfhit tests the playfield pixel at x pfx, line pair pfy
pfy     = temp6

vx_scratch      = $B6   ; 8 bytes, $B6-$BD
vx_random       = $BE   ; 2 bytes

; Playfield: 32 columns x 11 rows, one bit a pixel, stored as four 11-byte
; columns in the form the TIA registers take, so the display loop copies
; bytes without shifting. Column c of row r is in byte vx_playfield + 11*(c/8) + r:
;   block 0  columns  0-7   left PF1   bit 7 = leftmost
;   block 1  columns  8-15  left PF2   bit 0 = leftmost
;   block 2  columns 16-23  right PF2  bit 7 = leftmost (reflected half)
;   block 3  columns 24-31  right PF1  bit 0 = leftmost (reflected half)
vx_playfield    = $C0
VX_PF_ROWS      = 11
VX_PF_COLUMNS   = 32

; The playfield's bytes by name, vx_pf0 ... vx_pf43 (= vx_playfield + n): the
; build's stores for playfield statements with constant arguments.
vx_pf0 = vx_playfield + 0
vx_pf1 = vx_playfield + 1
vx_pf2 = vx_playfield + 2
vx_pf3 = vx_playfield + 3
vx_pf4 = vx_playfield + 4
vx_pf5 = vx_playfield + 5
vx_pf6 = vx_playfield + 6
vx_pf7 = vx_playfield + 7
vx_pf8 = vx_playfield + 8
vx_pf9 = vx_playfield + 9
vx_pf10 = vx_playfield + 10
vx_pf11 = vx_playfield + 11
vx_pf12 = vx_playfield + 12
vx_pf13 = vx_playfield + 13
vx_pf14 = vx_playfield + 14
vx_pf15 = vx_playfield + 15
vx_pf16 = vx_playfield + 16
vx_pf17 = vx_playfield + 17
vx_pf18 = vx_playfield + 18
vx_pf19 = vx_playfield + 19
vx_pf20 = vx_playfield + 20
vx_pf21 = vx_playfield + 21
vx_pf22 = vx_playfield + 22
vx_pf23 = vx_playfield + 23
vx_pf24 = vx_playfield + 24
vx_pf25 = vx_playfield + 25
vx_pf26 = vx_playfield + 26
vx_pf27 = vx_playfield + 27
vx_pf28 = vx_playfield + 28
vx_pf29 = vx_playfield + 29
vx_pf30 = vx_playfield + 30
vx_pf31 = vx_playfield + 31
vx_pf32 = vx_playfield + 32
vx_pf33 = vx_playfield + 33
vx_pf34 = vx_playfield + 34
vx_pf35 = vx_playfield + 35
vx_pf36 = vx_playfield + 36
vx_pf37 = vx_playfield + 37
vx_pf38 = vx_playfield + 38
vx_pf39 = vx_playfield + 39
vx_pf40 = vx_playfield + 40
vx_pf41 = vx_playfield + 41
vx_pf42 = vx_playfield + 42
vx_pf43 = vx_playfield + 43

; The program writes these registers by name; drawscreen copies them to the
; TIA in every vertical blank, after the score has used the registers.
COLUP0          = $EC
COLUP1          = $ED
NUSIZ0          = $EE
NUSIZ1          = $EF
REFP0           = $F0
REFP1           = $F1
scorecolor      = $F2
vx_stack_bottom = $F3   ; lowest byte the stack may reach

; drawscreen's picture: counters decremented once per line pair, the
; current row's playfield bytes (the right PF2 stays in X) and the saved
; stack pointer (the stack pointer counts the rows during the picture).
vx_p0count      = temp1
vx_p1count      = temp2
vx_m0count      = temp3
vx_m1count      = temp4
vx_blcount      = temp5
vx_pf_left1     = temp6         ; current row's PF1 (left half)
vx_pf_left2     = vx_scratch+0  ; current row's PF2 (left half)
vx_pf_right1    = vx_scratch+1  ; current row's PF1 (right half)
vx_pairs_left   = vx_scratch+2  ; line pairs left in the current row
vx_saved_sp     = vx_scratch+3
vx_m0last       = vx_scratch+4  ; height-1 of missile 0 (0 when hidden)
vx_m1last       = vx_scratch+5
vx_bllast       = vx_scratch+6
vx_p1byte       = vx_scratch+7  ; player 1's next byte across a row change

; drawscreen's vertical blank: coarse position counts of the five objects
vx_coarse       = vx_pf_left1   ; 5 bytes, used before the picture

; drawscreen's score area: six pointers into the font (temp1 to vx_scratch+5,
; contiguous), a line counter and a byte
vx_digit_ptrs   = temp1
vx_score_line   = vx_scratch+6
vx_score_byte   = vx_scratch+7

; the build's expressions (outside drawscreen and the playfield routines,
; which are never called in the middle of one): the parts of an expression
; waiting for the rest, and the operands of vx_multiply and vx_divide
vx_expr0        = vx_scratch+0
vx_expr1        = vx_scratch+1
vx_expr2        = vx_scratch+2
vx_expr3        = vx_scratch+3
vx_expr4        = vx_scratch+4
vx_expr5        = vx_scratch+5
vx_factor       = vx_scratch+6
vx_product      = vx_scratch+7

; playfield routines (outside drawscreen)
vx_mode         = vx_scratch+0
vx_saved_y      = vx_scratch+1
vx_last         = vx_scratch+2
vx_first        = vx_scratch+3
vx_saved_x      = vx_scratch+4
