30 for j = 10 to 1 step -1
40 next
