 rem nothing to show: the missiles and the ball at height 0, as at power-on,
 rem and the players without sprites; no line of the picture shows any of
 rem them, the bottom line pairs included
 missile0x = 20 : missile0y = 70
 missile1x = 60 : missile1y = 76
 ballx = 100 : bally = 40
 player0x = 130 : player1x = 145
10 drawscreen
 goto 10
