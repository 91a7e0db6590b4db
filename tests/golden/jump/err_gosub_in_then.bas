 gosub 10
 if a = 1 then gosub 10
 if a = 1 then gosub 10
 if a = 1 then gosub 10
 if a = 1 then gosub 10
10 return
