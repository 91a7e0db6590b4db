 rem pfscroll right then down: every pixel moves to (column+1, row+1), wrapping
 pfpixel 31 10 on
 pfpixel 7 1 on
 pfpixel 15 2 on
 pfpixel 23 3 on
 pfpixel 0 4 on
 pfscroll right
 pfscroll down
10 drawscreen
 goto 10
