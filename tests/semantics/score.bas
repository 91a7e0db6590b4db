   rem Score: setting, adding and subtracting constants and a variable
   score = 123456
   a = score : b = score[1] : c = score[2]
   score = 99999
   score = score + 1
   d = score : e = score[1] : f = score[2]
   score = score - 1
   g = score : h = score[1] : i = score[2]
   v = $25
   score = 99975
   score = score + v
   j = score : k = score[1] : l = score[2]
   score = score - v
   m = score : n = score[1] : o = score[2]
   score = 456789
   score = score + 43211
   p = score : q = score[1] : r = score[2]
   score = score - 12345
   s = score : t = score[1] : u = score[2]
   score = 999999
   score = 7
   w = score : x = score[1] : y = score[2]
   score = 1000
   score = score - 1001
10 drawscreen
   goto 10
