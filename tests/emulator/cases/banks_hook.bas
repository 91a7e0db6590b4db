 rem 16 KB: the vblank line in bank 2 runs every frame whichever bank draws
 rem it, and the pfcolors table (bank 4) colours the rows in every bank
   COLUBK = $46
   pfhline 0 0 31 on
   pfhline 0 1 31 on
   for i = 1 to 20
   drawscreen
   next
   a = h
   goto 300 bank3
   bank 2
vblank h = h + 1
   return
   bank 3
300 drawscreen
   c = c + 1
   if c < 30 then 300
   b = h
310 drawscreen
   goto 310
   bank 4
   data pfcolors
   $46, $C6, $C6, $C6, $C6, $C6, $C6, $C6, $C6, $C6, $C6
end
