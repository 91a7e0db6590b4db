 dim level = q
100 on level goto 200 300 400
200 goto 200
300 gosub 400 : goto 300
400 return
 on x goto 10 20 30
10 on x goto 10 loop 20
20 on 3 goto 200 300 : a = 1
30 on c goto 200:a = 2
 on d goto
