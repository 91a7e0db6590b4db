10 return
20 gosub 10
