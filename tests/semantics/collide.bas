   rem Collisions: six arrangements of the five objects over a block of playfield,
   rem then every pair test. An object is either on the left, where all objects
   rem overlap each other and the playfield, or on the right, where they overlap
   rem each other only. Each pair touches in a different set of arrangements, so
   rem a test that reads the wrong latch shows. Arrangement y records into a[2y]
   rem (pairs 0-7) and a[2y+1] (pairs 8-14); "!collision" holds on a touch.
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
   player0y = 15 : player1y = 17 : missile0y = 18 : missile1y = 18 : bally = 18
   missile0height = 4 : missile1height = 4 : ballheight = 4
   for r = 1 to 4 : pfhline 4 r 12 on
   next
   o = 0 : x = 0 : y = 0
   gosub 400
10 drawscreen
   if y = 6 then 10
   x = x + 1
   if x < 8 then 10
   x = 0
   gosub 300
   y = y + 1
   gosub 400
   goto 10
300 u = 0 : v = 0
   if !collision(player0,player1) then u(0) = 1
   if !collision(player0,missile0) then u(1) = 1
   if !collision(missile1,player0) then u(2) = 1
   if !collision(player0,ball) then u(3) = 1
   if !collision(playfield,player0) then u(4) = 1
   if !collision(missile0,player1) then u(5) = 1
   if !collision(player1,missile1) then u(6) = 1
   if !collision(ball,player1) then u(7) = 1
   if !collision(player1,playfield) then v(0) = 1
   if !collision(missile1,missile0) then v(1) = 1
   if !collision(missile0,ball) then v(2) = 1
   if !collision(missile0,playfield) then v(3) = 1
   if !collision(ball,missile1) then v(4) = 1
   if !collision(playfield,missile1) then v(5) = 1
   if !collision(ball,playfield) then v(6) = 1
   z = y * 2
   a[z] = u
   z = z + 1
   a[z] = v
   if y = 5 then 500
   return
   rem objects apart: the plain test holds for every pair (m, n), label forms (o)
500 m = 0 : n = 0
   if collision(player0,player1) then m(0) = 1
   if collision(player0,missile0) then m(1) = 1
   if collision(missile1,player0) then m(2) = 1
   if collision(player0,ball) then m(3) = 1
   if collision(playfield,player0) then m(4) = 1
   if collision(missile0,player1) then m(5) = 1
   if collision(player1,missile1) then m(6) = 1
   if collision(ball,player1) then m(7) = 1
   if collision(player1,playfield) then n(0) = 1
   if collision(missile1,missile0) then n(1) = 1
   if collision(missile0,ball) then n(2) = 1
   if collision(missile0,playfield) then n(3) = 1
   if collision(ball,missile1) then n(4) = 1
   if collision(playfield,missile1) then n(5) = 1
   if collision(ball,playfield) then n(6) = 1
   if collision(player0,player1) then 510
   o(0) = 1
510 if !collision(player0,player1) then 511
   o(1) = 1
511 if collision(missile0,missile1) then 512
   o(2) = 1
512 if !collision(missile0,missile1) then 513
   o(3) = 1
513 return
   rem arrangement y: 0 all left; 1-4 the ball and one other object right; 5 apart
400 player0x = 40 : player1x = 43 : missile0x = 45 : missile1x = 45 : ballx = 45
   on y goto 419 411 412 413 414 415
411 player0x = 100 : ballx = 105 : goto 419
412 player1x = 103 : ballx = 105 : goto 419
413 missile0x = 105 : ballx = 105 : goto 419
414 missile1x = 105 : ballx = 105 : goto 419
415 player0x = 10 : player1x = 130 : missile0x = 30 : missile1x = 70 : ballx = 150
   for r = 1 to 4 : pfhline 4 r 12 off
   next
419 return
