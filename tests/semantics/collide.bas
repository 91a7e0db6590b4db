   rem Collisions: all objects overlap over a block of playfield, then move apart.
   rem "collision(x,y)" holds when the two did not touch in the last frame.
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
   player1:
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
  %11111111
end
   a = 0 : b = 0 : c = 0 : d = 0 : e = 0 : f = 0
   player0x = 40 : player0y = 15 : player1x = 43 : player1y = 17
   missile0x = 45 : missile0y = 18 : missile0height = 4
   missile1x = 45 : missile1y = 18 : missile1height = 4
   ballx = 46 : bally = 18 : ballheight = 4
   for r = 1 to 4 : pfhline 4 r 12 on
   next
10 drawscreen
   f = f + 1
   if f = 10 then gosub 100 : gosub 300
   if f = 20 then gosub 200
   if f < 30 then 10
20 drawscreen
   goto 20
100 if !collision(player0,player1) then a(0) = 1
   if !collision(missile0,missile1) then a(1) = 1
   if !collision(player0,playfield) then a(2) = 1
   if !collision(ball,player0) then a(3) = 1
   if !collision(missile0,player1) then a(4) = 1
   if !collision(player0,missile1) then a(5) = 1
   if !collision(playfield,ball) then a(6) = 1
   if !collision(player1,ball) then a(7) = 1
   if collision(player0,player1) then b(0) = 1
   if collision(missile0,missile1) then b(1) = 1
   if collision(player0,playfield) then b(2) = 1
   if collision(ball,player0) then b(3) = 1
   if collision(missile0,player1) then b(4) = 1
   if collision(player0,missile1) then b(5) = 1
   if collision(playfield,ball) then b(6) = 1
   if collision(player1,ball) then b(7) = 1
   return
200 if !collision(player0,player1) then c(0) = 1
   if !collision(missile0,missile1) then c(1) = 1
   if !collision(player0,playfield) then c(2) = 1
   if !collision(ball,player0) then c(3) = 1
   if !collision(missile0,player1) then c(4) = 1
   if !collision(player0,missile1) then c(5) = 1
   if !collision(playfield,ball) then c(6) = 1
   if !collision(player1,ball) then c(7) = 1
   if collision(player0,player1) then d(0) = 1
   if collision(missile0,missile1) then d(1) = 1
   if collision(player0,playfield) then d(2) = 1
   if collision(ball,player0) then d(3) = 1
   if collision(missile0,player1) then d(4) = 1
   if collision(player0,missile1) then d(5) = 1
   if collision(playfield,ball) then d(6) = 1
   if collision(player1,ball) then d(7) = 1
   rem the label form, on the objects apart: e(0) set only without a branch
   if collision(player0,player1) then 210
   e(0) = 1
210 if !collision(player0,player1) then 211
   e(1) = 1
211 return
300 rem move everything apart and clear the playfield
   player0x = 10 : player0y = 2 : player1x = 100 : player1y = 2
   missile0x = 30 : missile0y = 50 : missile1x = 130 : missile1y = 50
   ballx = 70 : bally = 65
   for r = 1 to 4 : pfhline 4 r 12 off
   next
   return
