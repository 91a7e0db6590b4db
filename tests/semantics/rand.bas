   rem rand: one value a frame for 255 frames; counts the changes and marks
   rem every high and low nibble seen (u v: high nibbles 0-7 and 8-15, w x: low)
   c = 0 : e = 0 : f = 0 : g = 0 : u = 0 : v = 0 : w = 0 : x = 0 : y = 0
   p = rand
10 drawscreen
   if f = 255 then 10
   f = f + 1
   r = rand
   if r <> p then c = c + 1
   p = r
   n = r / 16
   k = half[n]
   u[k] = u[k] | mask[n]
   n = r & 15
   k = half[n]
   w[k] = w[k] | mask[n]
   s = rand & 15
   y = y | s
   if s > 16 then e = 1
   if f = 255 && c > 250 then g = 1
   goto 10
   data half
     0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1
end
   data mask
     1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128
end
