   rem Loop edge cases a game writer meets
   a = 0 : b = 0 : c = 0 : d = 0 : e = 0 : f = 0 : g = 0 : h = 0 : k = 0
   l = 0 : m = 0 : n = 0 : o = 0 : p = 0
   for i = 5 to 1
   a = a + 1 : b = b + i
   next
   for i = 20 to 5 step 253
   c = c + 1 : d = d + i
   next
   for i = 1 to 2
   for j = 1 to 3
   e = e + 1
   next i
   next j
   s = 3 : t = 7
   for i = s to t
   f = f + 1 : g = g + i
   next
   for i = 4 to 1 step -1
   h = h + 1 : k = k + i
   next
   for i = 6 to 3 step -1 : l = l + 1 : m = m + i
   next
   for i = 1 to 10 STEP 3
   n = n + 1 : o = o + i
   next
   for i = 250 to 255
   p = p + 1
   next
   q = i
10 drawscreen
   goto 10
