10 if a = 1 then if b = 2 then if c = 3 then 10
 if a = 1 then if b = 2 then if c = 3 then if d = 4 then e = 5
 if a = 1 then if b = 2 then c = 3
 if a = 1 then if b = 2 then c = 3
 if a = 1 then b = 2 : if c = 3 then d = 4 : e = 5
 if a = 1 && b = 2 then c = 3
 if a = 1 && b = 2 then if c = 3 then d = 4
 if a = 1 || b = 2 then c = 3
 if joy0fire || a(3) && b(1) then c = 1
 if !collision(player0,player1) then if a(7) then if joy0up then b = 1
