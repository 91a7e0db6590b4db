   rem Assignments: every operator, shifts, indexes, data tables, bits, wrap-around
   b = 200 : c = 100
   a = b + c
   d = c - b
   e = b & 15
   f = b | 7
   g = b ^ $FF
   h = c * 8
   i = b / 4
   j = b && 64
   k = c || 3
   l = b * 2
   m = 2
   n = tbl[m]
   o = tbl[3]
   p = 0
   q = b ^ c
   p[m] = tbl[1] + tbl[m]
   s = 1 : t = 2 : u = 255
   s[m] = s[m] + 1
   v = 0
   v = v - 1
   w = 255 : w = w + 1
   x = %10101010
   x(0) = 1
   x(7) = 0 : x(3) = 0
   x(6) = 1
   let y = c - 58
   z = c + 5 + 50
10 drawscreen
   goto 10
   data tbl
     10, 20, 30, 40
end
