 rem kernel test: pfhit reads the playfield pixel under an object's x and y,
 rem in each of the four column blocks and at the edges; pfcolors gives each
 rem row its colour (row 0 like player 0, row 1 like player 1)
 data pfcolors
  $44, $C6, $84, $1E, $0E, $44, $C6, $84, $1E, $0E, $44
end
 COLUP0 = $44 : COLUP1 = $C6
 player0:
  %11111111
end
 player1:
  %11111111
end
 player0x = 120 : player0y = 1 : player1x = 120 : player1y = 8
 pfpixel 0 0 on
 pfpixel 10 2 on
 pfpixel 20 4 on
 pfpixel 31 10 on
 pfhline 0 1 31 on
 pfx = 16 : pfy = 0 : if pfhit then a = 1
 pfx = 15 : pfy = 0 : if pfhit then b = 1
 pfx = 19 : pfy = 6 : if pfhit then c = 1
 pfx = 20 : pfy = 0 : if pfhit then d = 1
 pfx = 16 : pfy = 14 : if pfhit then e = 1
 pfx = 56 : pfy = 14 : if pfhit then f = 1
 pfx = 99 : pfy = 34 : if pfhit then g = 1
 pfx = 100 : pfy = 34 : if pfhit then h = 1
 pfx = 143 : pfy = 76 : if pfhit then i = 1
 pfx = 144 : pfy = 76 : if pfhit then j = 1
 pfx = 143 : pfy = 77 : if pfhit then k = 1
 pfx = 200 : pfy = 7 : if pfhit then l = 1
 pfx = 40 : pfy = 0 : if !pfhit then m = 1
10 drawscreen
 goto 10
