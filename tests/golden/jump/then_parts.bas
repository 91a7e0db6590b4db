 if a = 1 then on x goto 10 20
 if a = 1 then on x goto 10 20
10 if a = 2 then gosub 20
20 if b = 1 then return
 if b = 2 then goto 10
