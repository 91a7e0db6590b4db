   rem Jumps: goto forwards and backwards, gosub and return, on ... goto
   a = 0 : b = 0 : c = 0 : h = 0 : m = 0 : p = 0 : q = 0 : r = 0 : s = 0
   d = 99 : e = 99 : f = 99 : g = 99
   goto 20
   a = 99
20 a = a + 1
   gosub 100
   gosub 100
   c = b
   rem four nested calls, the innermost drawing a frame
   gosub 200
   t = s
   rem each index once: the target records the index it was reached with
   k = 0
30 on k goto 40 41 42 43
   h = 99
40 d = k : goto 50
41 e = k : goto 50
42 f = k : goto 50
43 g = k : goto 50
50 h = h + 1
   k = k + 1
   if k < 4 then 30
70 q = q + 1
   if q = 3 then 71
   goto 70
71 drawscreen
   goto 71
100 b = b + 1 : gosub 110
   return
110 m = m + 1
   if m = 1 then return
   p = p + 1
   return
200 r = r + 1 : gosub 210
   return
210 r = r + 1 : gosub 220
   return
220 r = r + 1 : gosub 230
   return
230 drawscreen
   s = s + 1
   return
