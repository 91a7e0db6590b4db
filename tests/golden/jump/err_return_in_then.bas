 gosub 10
10 return
 if a = 1 then return
