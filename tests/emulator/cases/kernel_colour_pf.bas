 rem kernel test: the default colours. The background is set to
 rem the playfield's default colour (COLUPF $C6, green): the playfield
 rem blends into it, the players do not.
 COLUBK = $C6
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
