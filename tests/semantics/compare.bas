   rem Conditions: comparisons, bit tests, negation, nesting, && and ||, then-parts
   b = 5 : c = 200 : d = 5 : h = %01001001 : i = %10110110
   a = 0 : e = 0 : g = 0 : j = 0 : k = 0 : l = 0 : m = 0 : n = 0 : o = 0
   p = 0 : q = 0 : r = 0 : s = 0 : t = 0
   rem each comparison operator in the statement form, true and false
   if b < c then a(0) = 1
   if c < b then a(1) = 1
   if b < d then a(2) = 1
   if c > b then a(3) = 1
   if b > c then a(4) = 1
   if b > d then a(5) = 1
   if b = d then a(6) = 1
   if b = c then a(7) = 1
   if b <> c then e(0) = 1
   if b <> d then e(1) = 1
   if c > 100 then e(2) = 1
   if b < 200 then e(3) = 1
   if c < 128 then e(4) = 1
   if !b < c then e(5) = 1
   f = 1
   if tbl[f] = 7 then e(6) = 1
   if tbl[2] > tbl[f] then e(7) = 1
   rem the label form: a bit is set only where the branch is not taken
   if b = d then 30
   g(0) = 1
30 if b = c then 31
   g(1) = 1
31 if b <> c then 32
   g(2) = 1
32 if c < b then 33
   g(3) = 1
33 if b > d then 34
   g(4) = 1
34 if b < c then 35
   g(5) = 1
35 if b > c then 36
   g(6) = 1
36 if tbl[0] <> tbl[f] then 37
   g(7) = 1
   rem bit tests of bits 0, 3, 6 and 7, plain and negated
37 if h(0) then j(0) = 1
   if i(0) then j(1) = 1
   if h(3) then j(2) = 1
   if i(3) then j(3) = 1
   if h(6) then j(4) = 1
   if i(6) then j(5) = 1
   if i(7) then j(6) = 1
   if h(7) then j(7) = 1
   if !h(0) then k(0) = 1
   if !i(0) then k(1) = 1
   if !h(3) then k(2) = 1
   if !i(3) then k(3) = 1
   if !h(6) then k(4) = 1
   if !i(6) then k(5) = 1
   if !i(7) then k(6) = 1
   if !h(7) then k(7) = 1
   if h(0) then 40
   l(0) = 1
40 if i(3) then 41
   l(1) = 1
41 if !i(6) then 42
   l(2) = 1
42 if !i(7) then 43
   l(3) = 1
43 if h(6) then 44
   l(4) = 1
44 if i(0) then 45
   l(5) = 1
45 if !h(3) then 46
   l(6) = 1
46 if h(7) then 47
   l(7) = 1
   rem nested conditionals
47 if b = 5 then if c = 200 then m(0) = 1
   if b = 5 then if c = 7 then 50
   m(1) = 1
50 if b = 5 then if c = 200 then 51
   m(2) = 1
51 if b = 6 then if c = 200 then 52
   m(3) = 1
   rem && and ||
52 if b = 5 && c = 200 then n(0) = 1
   if b = 5 && c = 7 then n(1) = 1
   if b = 6 && c = 200 then n(2) = 1
   if b = 6 || c = 200 then n(3) = 1
   if b = 5 || c = 7 then n(4) = 1
   if b = 6 || c = 7 then n(5) = 1
   if b < c && h(0) then n(6) = 1
   if b = 5 || c = 200 then o = o + 1
   if b = 5 || c = 200 then 60
   n(7) = 1
   rem then-parts with several statements
60 if b = 5 then p = 1 : q = 2
   if b = 6 then r = 1 : s = 2
   if c = 200 then t = 3 : goto 61
   t = 9
61 drawscreen
   goto 61
   data tbl
     3, 7, 9
end
