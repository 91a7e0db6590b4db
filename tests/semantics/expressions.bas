   rem Constants and expressions: precedence, wrap-around, exact * and /
   const BASE = 200
   const HALF = BASE / 2 - 1
   const MASK = $F0 | %0101 ^ 1
   const STEP = 3
   b = BASE : c = 7 : i = 2
   a = 255 * 5 / 29
   d = b + c * 2 - 3 & $7F
   e = (b + c) * 2 - 3
   f = b - c - 2 ^ 1 | 64
   g = HALF + MASK
   h = b / c + b * 0 + c / 1
   j = b * c
   k = b / c
   l = 0
   l = b / l
   m = tbl[i] * 3 + tbl[STEP] / 2
   n = b - (c + (i * (c - (i + 1))))
   o = (b + 1) & $0F
   p = c * (b / (c - 5) + 1)
   q = 0
   for r = 0 to 12 step STEP : q = q + r : next
   w[i] = c * 5
   t = 250 + 10 - 20
   u = 0 - c * 3
   v = i + 5 * (c - i) / 3 ^ 1
10 drawscreen
   goto 10
   data tbl
     1, 2, 3, HALF, 5
end
