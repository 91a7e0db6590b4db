 rem kernel test: the default colours. The background takes one object's
 rem default colour, so that object blends into it and the others do not:
 rem player 0's yellow $1E; with the left difficulty at A player 1's light
 rem blue $9E; with the right difficulty at A the playfield's green $C6.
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
 COLUBK = $1E
 if !switchleftb then COLUBK = $9E
 if !switchrightb then COLUBK = $C6
10 drawscreen
 goto 10
