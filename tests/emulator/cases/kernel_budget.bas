 player0x = 159
 player1x = 159
 missile0x = 159
 missile1x = 159
 ballx = 159
10 drawscreen
 asm
   jmp .burnstart
   align 256
.burnstart
   ldy #20
.burnouter
   ldx #20
.burninner
   dex
   bne .burninner
   dey
   bne .burnouter
   nop
   nop
   nop
   nop
end
 goto 10
