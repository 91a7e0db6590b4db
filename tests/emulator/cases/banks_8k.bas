 rem 8 KB (F8): a sprite defined in bank 1 and drawn by bank 2's drawscreen;
 rem the playfield, the score, a data table and the joystick used in bank 2,
 rem whose vblank line runs from bank 2's drawscreen
   player0:
   %11111111
   %10000001
   %10000001
   %11111111
end
   player0x = 40 : player0y = 20
   gosub 100 bank2
   a = 1
   goto 200 bank2
   bank 2
100 pfpixel 0 0 on
   pfhline 2 5 10 on
   pfvline 31 0 10 on
   score = 4321
   i = 2 : d = table2[i]
   return
vblank f = f + 1
   return
   data table2
   7, 8, 9
end
200 drawscreen
   c = c + 1
   if joy0right then e = e + 1
   if c = 100 then pfscroll right
   goto 200
