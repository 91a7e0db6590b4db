 rem kernel test: playfield drawing, clipping, objects and joystick motion
 COLUBK = $00
 COLUPF = $C6
 player0x = 50
 player0y = 20
 player0:
  %11111111
  %10000001
  %10000001
  %11111111
end
 player1x = 100
 player1y = 30
 missile0x = 20
 missile0y = 30
 missile0height = 4
 ballx = 140
 bally = 60
 ballheight = 6
 pfpixel 0 0 on
 pfpixel 31 10 on
 pfhline 0 5 31 on
 pfvline 15 0 10 on
 pfpixel 32 3 on
 pfpixel 5 11 on
 pfhline 20 8 200 on
 pfpixel 25 8 off
 pfpixel 26 8 flip
 pfpixel 27 9 flip
 score = 1234
10 drawscreen
 c = c + 1
 if joy0right then player0x = player0x + 1
 if joy0left then player0x = player0x - 1
 goto 10
