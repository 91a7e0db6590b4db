 rem the playfield: block, two of them in turn (the second replaces the
 rem whole first, its rows not given dark), then constant playfield
 rem statements as stores and one with variables through the routine
 playfield:
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
end
5 drawscreen
 t = t + 1
 if t < 10 then 5
 playfield:
  X..............................X
  .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
  ................................
  XXXXXXXX........XXXXXXXX........
  X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.X.
end
 pfhline 0 10 31 on : pfvline 31 4 8 on
 pfpixel 15 6 on : pfpixel 0 0 off : pfpixel 1 1 flip
 pfhline 27 7 3 on : pfhline 5 7 9 flip
 pfvline 2 5 9 on : pfvline 2 7 6 off
 a = 20 : b = 9
 pfpixel a b on
10 drawscreen
 goto 10
