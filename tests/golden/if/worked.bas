10 if a < 5 then 20
15 if p[i] <> q[3] then 40
20 if a = 1 then b = 2
25 if !a > $80 then 40
30 if !joytest then 50
35 if switchtest then drawscreen
40 if collision(player0,player1) then 60
45 if !collision(playfield,ball) then 60
50 if a(7) then 70
55 if a(6) then b = 1
60 if a(0) then 80
65 if !a(3) then 80
70 if a(3) then b = 1
75 if joytest && a = 1 then 90
80 rem smartbranching on
85 if a = 1 then 20
90 rem smartbranching off
