   rem Loops: each step form, counted in the body, and nested loops
   a = 0 : b = 0 : c = 0 : d = 0 : e = 0 : f = 0 : g = 0 : h = 0 : j = 0
   k = 0 : l = 0 : m = 0 : n = 0 : o = 0 : p = 0 : q = 0 : r = 0 : t = 0
   u = 0 : v = 0 : w = 0 : x = 0 : y = 0
   for i = 1 to 10
   a = a + 1 : b = b + i
   next
   for i = 1 to 10 step 1
   c = c + 1 : d = d + i
   next
   for i = 1 to 10 step 1 : e = e + 1 : f = f + i
   next
   for i = 8 to 1 step -1 : g = g + 1 : h = h + i
   next
   for i = 10 to 3 step -1
   j = j + 1 : k = k + i
   next
   for i = 10 to 4 step 255 : l = l + 1 : m = m + i
   next
   for i = 0 to 10 step 2
   n = n + 1 : o = o + i
   next
   s = 3
   for i = 1 to 11 step s
   p = p + 1 : q = q + i
   next
   s = 254
   for i = 9 to 2 step s
   r = r + 1 : t = t + i
   next
   for i = 10 to 2 step -2
   u = u + 1 : v = v + i
   next
   for i = 1 to 3
   y = y + 1
   for z = 1 to 4
   w = w + 1 : x = x + z
   next z
   next i
10 drawscreen
   goto 10
