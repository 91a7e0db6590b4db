   COLUBK = $84
   COLUP0 = $1E
   player0x = 76 : player0y = 36
   player0:
     %00111100
     %01111110
     %11011011
     %11111111
     %11111111
     %10111101
     %11000011
     %01111110
     %00111100
end
10 drawscreen
   if joy0left then player0x = player0x - 1
   if joy0right then player0x = player0x + 1
   if joy0up then player0y = player0y - 1
   if joy0down then player0y = player0y + 1
   goto 10
