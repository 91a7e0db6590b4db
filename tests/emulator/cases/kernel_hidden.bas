 rem kernel test: a player at y 200 is hidden; a player without a sprite
 rem block starts blank wherever it stands
 COLUBK = $00
 COLUP0 = $1E : COLUP1 = $9E
 player0x = 50 : player0y = 200
 player0:
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
end
 player1x = 100 : player1y = 30
10 drawscreen
 goto 10
