 rem maze_walk: steer the face through a walled playfield with the
 rem left joystick; the score counts the seconds
 COLUBK = $90
 COLUPF = $2A
 COLUP0 = $1E
 COLUP1 = $1E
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
 t = t + 1
 if t < 60 then 20
 t = 0
 score = score + 1
20 if joy0left then player0x = player0x - 1
 if joy0right then player0x = player0x + 1
 if joy0up then player0y = player0y - 1
 if joy0down then player0y = player0y + 1
 goto 10
