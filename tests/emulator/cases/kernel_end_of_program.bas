 rem four nested gosubs with a drawscreen at the bottom, then the program
 rem runs off its last line: the kernel keeps drawing frames
 pfpixel 31 10 on
 pfpixel 24 10 on
 gosub 100
 a = 5
 goto 900
100 b = b + 1 : gosub 200 : return
200 b = b + 1 : gosub 300 : return
300 b = b + 1 : gosub 400 : return
400 b = b + 1
 drawscreen
 return
900 c = 7
