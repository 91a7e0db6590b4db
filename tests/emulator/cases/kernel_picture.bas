 rem kernel test: the picture. Player 0 at y 0 and double width (set once),
 rem a diagonal sprite crossing the change to row 1 with the ball and
 rem missile 0; player 1 running off the bottom; the score in its own colour
 NUSIZ0 = 5
 COLUP1 = $44
 player0:
  %10000000
  %01000000
  %00100000
  %00010000
  %00001000
  %00000100
  %00000010
  %00000001
end
 player0x = 40 : player0y = 0
 player1:
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
end
 player1x = 20 : player1y = 72
 ballx = 100 : bally = 6 : ballheight = 1
 missile0x = 110 : missile0y = 6 : missile0height = 1
 score = 111111
10 drawscreen
 goto 10
