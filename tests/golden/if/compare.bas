10 if a = b then 10
 if a <> b then c = 1
 if a < b then c = 1
 if a > b then c = 1
 if a = 7 then c = 1 : d = 2
 if !a = $FF then 10
 if a < %10 then 10
 if 5 = a then 10
 if p[i] = 1 then c = 1
 if a = q[j] then c = 1
 if p[3] < q[$1] then 10
 if p[i] > q[x] then c = 1
 if player0x = player1x then 10
 if a=b then c=1
