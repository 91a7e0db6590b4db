   rem rand from power-on: the first eight values of the fixed seed's sequence
   a = rand : b = rand : c = rand : d = rand
   e = rand : f = rand : g = rand : h = rand
10 drawscreen
   goto 10
