 rem smartbranching on
10 if a(7) then 20
 if a = 1 then 20
 if a <> 1 then 20
 if a < 1 then 20
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
 a = 1 : b = 2 : c = 3 : d = 4
20 if collision(player0,player1) then 10
 if a > 1 then 10
 if collision(player0,ball) then 10
 if a(6) then 10
 if a(6) then 20
