 rem objects at the edges of the screen: x 0 and 152 for the players, 159
 rem and 160 (wraps to 0) for the missiles, and the last line pair for the ball
 player0:
  %10000001
end
 player1:
  %10000001
end
 player0x = 0
 player0y = 10
 player1x = 152
 player1y = 10
 missile0x = 159
 missile0y = 30
 missile0height = 1
 missile1x = 160
 missile1y = 40
 missile1height = 1
 ballx = 80
 bally = 76
 ballheight = 1
10 drawscreen
 goto 10
