   rem The build's comparisons (>=, <=, values on the left, expressions) and else
   const TOP = 200
   b = 5 : c = 200 : d = 5 : e = 255 : z = 0
   a = 0
   if b >= d then a = a | 1
   if b >= c then a = a | 2
   if c <= TOP then a = a | 4
   if c <= b then a = a | 8
   if 4 < b then a = a | 16
   if 5 < b then a = a | 32
   if e >= 255 then a = a | 64
   if z <= 0 then a = a | 128
   f = 0
   if 255 >= e then f = f | 1
   if 255 < e then f = f | 2
   if 3 = 3 then f = f | 4
   if 3 >= 4 then f = f | 8
   if b + 1 = d + 1 then f = f | 16
   if b * 40 >= c then f = f | 32
   if c <= b * 39 then f = f | 64
   if (b + c) / 2 < TOP / 2 then f = f | 128
   if b = 5 then g = 1 else g = 2
   if b = 6 then h = 1 else h = 2
   if b = 5 then i = 1 : j = 1 else i = 2 : j = 2
   if b = 6 then k = 1 : l = 1 else k = 2 : l = 2
   m = 0
   if b = 5 || d = 5 then m = m + 1 else m = m + 10
   if b = 6 || d = 6 then m = m + 1 else m = m + 10
   if b = 5 && d = 6 then m = m + 100 else m = m + 20
   n = 0
   if b = 5 then if d = 6 then n = 1 else n = 2
   if b = 6 then if d = 5 then n = 3 else n = 4
   o = 0
   if b = 5 then 20 else o = 9
   o = 1
20 if b = 6 then 30 else 40
30 o = o + 50
40 o = o + 3
   p = 0
   if b = 6 then p = 1 else 50
   p = p + 7
50 p = p + 2
   q = 0
   if b >= 5 then q = q + 1 : if d <= 4 then q = q + 10 else q = q + 20 : q = q + 100
   if c - 100 > b * 20 then r = 1 else r = 2
   s = 0
   if b < 5 then s = 1 else if d < 5 then s = 2 else s = 3
60 drawscreen
   goto 60
