 rem catch_sound as it was before its rewrite with const, else and an
 rem expression (emulator.catch_sound_rewrite compares the two)
 COLUBK = $02
 COLUP0 = $0E
 COLUP1 = $36
 player0:
  %00011000
  %00111100
  %01111110
  %00011000
end
 player1:
  %11111111
  %11111111
  %11111111
  %11111111
end
 player0x = 30
 player0y = 40
 player1x = 100
 player1y = 40
 d = 1
 AUDC0 = 4
10 drawscreen
 rem a collision test holds when the two did not touch: ! asks for a touch
 if !collision(player0,player1) then 50
20 if d = 1 then player1x = player1x + 1
 if d = 0 then player1x = player1x - 1
 if player1x >= 150 then d = 0
 if player1x < 10 then d = 1
 if joy0left then player0x = player0x - 1
 if joy0right then player0x = player0x + 1
 if joy0up then player0y = player0y - 1
 if joy0down then player0y = player0y + 1
 if v = 0 then 10
 v = v - 1
 AUDV0 = v
 f = f + 1
 AUDF0 = f
 goto 10
50 score = score + 10
 c = c + 1
 v = 15
 f = 4
 r = rand
 r = r & 127
 player1x = r + 10
 goto 20
