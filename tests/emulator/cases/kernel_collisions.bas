 rem collision latches after drawscreen reflect the frame just drawn; the
 rem latches are copied raw (bit 7 set = the two objects touched)
 pfvline 10 0 10 on
 player0:
  %11111111
  %11111111
end
 player1:
  %11111111
  %11111111
end
 player0x = 52
 player0y = 30
 player1x = 120
 player1y = 30
 missile0x = 124
 missile0y = 30
 missile0height = 2
10 drawscreen
 c = c + 1
 asm
   lda CXP0FB
   sta d
   lda CXP1FB
   sta e
   lda CXPPMM
   sta f
   lda CXM0P
   sta g
end
 if c = 50 then player0x = 80
 if c = 49 then h = d
 goto 10
