 rem REFP0 and REFP1 apart: player 1 mirrored, player 0 as drawn
 player0:
  %11100000
end
 player1:
  %11100000
end
 player0x = 30 : player0y = 10
 player1x = 100 : player1y = 10
 REFP1 = 8
10 drawscreen
 goto 10
