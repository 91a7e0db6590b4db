 gosub 10
 gosub 10 : gosub 20
 gosub 20
10 return
20 return : return
 gosub 10 : goto 20
 goto
 gosub
 return
