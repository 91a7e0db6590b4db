 rem 32 KB (F4): lines run on from bank to bank, over the empty banks 4, 6
 rem and 7; bank 8 calls back into bank 1 and draws the frames
   a = 1
   goto 150 bank2
90 h = h + 1
   return
   bank 2
150 b = 2
   bank 3
   c = 3
   bank 5
   e = 5
   if e = 5 then 800 bank8
   e = 99
   bank 8
800 gosub 90 bank1
   z = h
810 drawscreen
   score = score + 1
   goto 810
