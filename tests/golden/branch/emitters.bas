10 if a(7) then 10
 if collision(player0,player1) then 10
 if a <> 1 then 10
 if a = 1 then 10
 if a < 1 then 10
 if a > 1 then 10
 if collision(player0,ball) then 10
 if a(6) then 10
 if a = 1 then 10 : b = 2
 rem smartbranching on
20 if a(7) then 20
 if collision(player0,player1) then 20
 if a <> 1 then 20
 if a = 1 then 20
 if a < 1 then 20
 if a > 1 then 20
 if collision(player0,ball) then 20
 if a(6) then 20
 if a = 1 then b = 2
 if a = 1 then if b = 2 then 10
 rem smartbranching off
