10 for i = 1 to 10
20 next i
30 for j = 10 to 1 step -1 : a = 0
40 next
50 for k = 0 to 200 step s
60 next
70 for m = 0 to 10 step 2
80 next m
