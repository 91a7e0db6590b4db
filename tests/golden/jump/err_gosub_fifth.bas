10 gosub 100
20 gosub 100
30 gosub 100
40 gosub 100
50 return
60 gosub 100
70 gosub 100
80 a = 1
100 return
