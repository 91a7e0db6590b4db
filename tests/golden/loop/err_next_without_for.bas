10 for i = 1 to 10
20 next
30 next i
40 a = 1
