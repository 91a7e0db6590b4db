 rem maze_walk: steer the face through a walled playfield with the left
 rem joystick; walls stop it (pfhit tests the pixel it would step on), each
 rem playfield row has its colour (pfcolors), and the vblank line counts
 rem the seconds into the score
 data pfcolors
  $2C, $2A, $28, $26, $24, $44, $24, $26, $28, $2A, $2C
end
 COLUBK = $90
 COLUP0 = $1E
 scorecolor = $1E
 player0x = 76
 player0y = 36
 player0:
  %00111100
  %01000010
  %10100101
  %10000001
  %10100101
  %10011001
  %01000010
  %00111100
end
 pfhline 0 0 31 on
 pfhline 0 10 31 on
 pfvline 0 0 10 on
 pfvline 31 0 10 on
 pfhline 6 3 12 on
 pfvline 22 4 8 on
 pfhline 9 7 12 on
10 drawscreen
 if !joy0left then 30
 pfx = player0x - 1 : pfy = player0y
 if pfhit then 30
 pfy = player0y + 7
 if pfhit then 30
 player0x = player0x - 1
30 if !joy0right then 40
 pfx = player0x + 8 : pfy = player0y
 if pfhit then 40
 pfy = player0y + 7
 if pfhit then 40
 player0x = player0x + 1
40 if !joy0up then 50
 pfx = player0x : pfy = player0y - 1
 if pfhit then 50
 pfx = player0x + 7
 if pfhit then 50
 player0y = player0y - 1
50 if !joy0down then 60
 pfx = player0x : pfy = player0y + 8
 if pfhit then 60
 pfx = player0x + 7
 if pfhit then 60
 player0y = player0y + 1
60 goto 10
vblank
 t = t + 1
 if t < 60 then 90
 t = 0
 score = score + 1
90 return
