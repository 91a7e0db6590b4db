 rem console switches and fire buttons; each test sets its own variable
10 drawscreen
 if switchreset then a = 1
 if switchselect then b = 1
 if switchbw then c = 1
 if switchleftb then d = 1
 if switchrightb then e = 1
 if joy0fire then f = f + 1
 if joy1fire then g = 1
 if joy1up then h = 1
 if joy0up then i = 1
 goto 10
