 rem 16 KB (F6): calls nested four deep through all banks return to the
 rem right bank and line; t counts the steps in the order they run. The
 rem deepest call draws a frame, the stack's deepest point: the playfield's
 rem last bytes below the stack must survive
   pfpixel 31 10 on
   pfpixel 24 10 on
   gosub 300 bank3
   a = t + 1
   goto 450 bank4
60 t = t + 1 : e = t
   drawscreen
   return
   bank 2
200 t = t + 1 : c = t
   gosub 500 bank4
   d = t + 1
   return
   bank 3
300 t = t + 1 : b = t
   gosub 200 bank2
   f = t + 1
   return
   bank 4
450 drawscreen
   k = k + 1
   goto 450
500 t = t + 1 : g = t
   gosub 60 bank1
   h = t + 1
   return
