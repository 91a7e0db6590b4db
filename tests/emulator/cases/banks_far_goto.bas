 rem one far label reached by goto from two banks: each calling bank has
 rem a stub of its own, the first from bank 1, the second from bank 2
   b = 1
   goto 500 bank3
   bank 2
200 c = t
   goto 500 bank3
   bank 3
500 t = t + 1
   if t = 1 then 200 bank2
600 drawscreen
   k = k + 1
   goto 600
