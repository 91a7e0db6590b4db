; The names compiled programs rely on, for assembling golden cases without
; the real kernel: console registers, kernel variables, and the variable
; names the cases use. Routines are stubs defined in wrap.asm.

; TIA collision latches, read with BIT (bit 7 to N, bit 6 to V).
CXM0P   = $00
CXM1P   = $01
CXP0FB  = $02
CXP1FB  = $03
CXM0FB  = $04
CXM1FB  = $05
CXBLPF  = $06
CXPPMM  = $07
; TIA registers programs write directly.
COLUP0  = $06
COLUP1  = $07
COLUPF  = $08
COLUBK  = $09
CTRLPF  = $0A

; Kernel variables (zero page).
a = $80
b = $81
c = $82
d = $83
e = $84
f = $85
g = $86
h = $87
i = $88
j = $89
k = $8A
l = $8B
m = $8C
n = $8D
o = $8E
p = $8F
q = $90
r = $91
s = $92
t = $93
u = $94
v = $95
w = $96
x = $97
y = $98
z = $99
player0x = $9A
player0y = $9B
player1x = $9C
player1y = $9D
player0pointer = $9E
player1pointer = $A0
player0height = $A2
player1height = $A3
score = $A4
temp1 = $A7
temp2 = $A8
temp3 = $A9
temp4 = $AA
temp5 = $AB
temp6 = $AC

; Further variable names used by the golden cases.
