10 if joy0fire then 10
11 if !joy0fire then 11
12 if joy0up then a = 1
13 if !switchreset then a = 1 : b = 2
14 if collision(player0,playfield) then 14
15 if !collision(player0,playfield) then 15
16 if collision(playfield,player0) then a = 1
17 if !collision(playfield,player0) then a = 1
18 if collision(ball,player1) then 18
19 if !collision(ball,player1) then 19
20 if collision(player1,ball) then a = 1
21 if !collision(player1,ball) then a = 1
22 if a(7) then 22
23 if !a(7) then 23
24 if a(7) then b = 1
25 if !a(7) then b = 1
26 if a(6) then 26
27 if !a(6) then 27
28 if a(6) then b = 1
29 if !a(6) then b = 1
30 if a(0) then 30
31 if !a(0) then 31
32 if a(0) then b = 1
33 if !a(0) then b = 1
34 if a(1) then 34
35 if a(2) then 35
36 if a(4) then 36
37 if a(5) then b = 1
38 if !a(5) then b = 1
39 if a(10) then 39
40 if 5(3) then 40
41 if player0x(1) then 41
