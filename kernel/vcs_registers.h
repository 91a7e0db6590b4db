; Register names of the console's TIA video/sound chip and RIOT timer/IO chip,
; with their standard names so programs can write e.g. COLUBK or AUDV0 directly.

; TIA write registers
VSYNC   = $00   ; D1 = 1 starts vertical sync
VBLANK  = $01   ; D1 blank the beam, D6 latch fire buttons, D7 ground paddles
WSYNC   = $02   ; strobe: halt the CPU until the next line starts
RSYNC   = $03
; NUSIZ0/1, COLUP0/1 and REFP0/1 are RAM copies under their usual names (see
; ram_map.h): the score needs the registers, and the kernel writes the copies
; back every frame, so a program's values last. The registers themselves:
VX_NUSIZ0 = $04 ; missile width D5-D4, player copies/size D2-D0
VX_NUSIZ1 = $05
VX_COLUP0 = $06 ; colours: hue D7-D4, luminance D3-D1
VX_COLUP1 = $07
COLUPF  = $08
COLUBK  = $09
CTRLPF  = $0A   ; D0 reflect, D1 score colours, D2 playfield in front, D5-D4 ball size
VX_REFP0 = $0B  ; D3 reflect player
VX_REFP1 = $0C
PF0     = $0D
PF1     = $0E
PF2     = $0F
RESP0   = $10   ; strobes: place the object at the beam
RESP1   = $11
RESM0   = $12
RESM1   = $13
RESBL   = $14
AUDC0   = $15   ; tone D3-D0
AUDC1   = $16
AUDF0   = $17   ; frequency divider D4-D0
AUDF1   = $18
AUDV0   = $19   ; volume D3-D0
AUDV1   = $1A
GRP0    = $1B
GRP1    = $1C
ENAM0   = $1D   ; D1 enables
ENAM1   = $1E
ENABL   = $1F
HMP0    = $20   ; fine motion D7-D4
HMP1    = $21
HMM0    = $22
HMM1    = $23
HMBL    = $24
VDELP0  = $25
VDELP1  = $26
VDELBL  = $27
RESMP0  = $28
RESMP1  = $29
HMOVE   = $2A
HMCLR   = $2B
CXCLR   = $2C

; TIA read registers: collision latches in D7 and D6 (BIT puts them in N and V)
CXM0P   = $00   ; D7 M0-P1, D6 M0-P0
CXM1P   = $01   ; D7 M1-P0, D6 M1-P1
CXP0FB  = $02   ; D7 P0-PF, D6 P0-BL
CXP1FB  = $03   ; D7 P1-PF, D6 P1-BL
CXM0FB  = $04   ; D7 M0-PF, D6 M0-BL
CXM1FB  = $05   ; D7 M1-PF, D6 M1-BL
CXBLPF  = $06   ; D7 BL-PF
CXPPMM  = $07   ; D7 P0-P1, D6 M0-M1
INPT0   = $08   ; paddles
INPT1   = $09
INPT2   = $0A
INPT3   = $0B
INPT4   = $0C   ; left fire button, D7 = 0 when pressed
INPT5   = $0D   ; right fire button

; RIOT
SWCHA   = $280  ; joysticks, 0 = pushed: D7-D4 left stick right/left/down/up, D3-D0 right stick
SWACNT  = $281
SWCHB   = $282  ; D0 reset, D1 select (0 = pressed), D3 colour(1)/BW(0), D6/D7 difficulty (0 = B)
SWBCNT  = $283
INTIM   = $284
TIMINT  = $285  ; D7 set once the timer has passed zero
TIM1T   = $294
TIM8T   = $295
TIM64T  = $296
T1024T  = $297
