 rem kernel test: the default colours. The background is set to
 rem player 1's default colour (COLUP1 $9E, light blue): player 1
 rem blends into it, player 0 and the playfield do not.
 COLUBK = $9E
 player0:
  %11111111
  %11111111
end
 player1:
  %11111111
  %11111111
end
 player0x = 40 : player0y = 20 : player1x = 100 : player1y = 20
 pfhline 10 5 20 on
10 drawscreen
 goto 10
