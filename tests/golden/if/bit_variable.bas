10 a = 1
20 if x(b) then 20
