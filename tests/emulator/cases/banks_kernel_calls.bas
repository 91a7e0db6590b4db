 rem the kernel lives in bank 1 only: bank 2 calls its routines through
 rem stubs, which keep A on the way in (pfpixel's mode) and A and the flags
 rem on the way out (a test's Z, randomize's A, a product)
 goto 10 bank2
 bank 2
10 drawscreen
 a = 3 : b = 5
 c = a * b
 d = c / b
 e = rand
 x = 4 : y = 2
 pfpixel x y on
 pfhline x 4 9 on
 pfx = 32 : pfy = 14
 if pfhit then f = 1
 if !joy0fire then g = 1
 if joy0fire then h = 1
 i = i + 1
 goto 10
