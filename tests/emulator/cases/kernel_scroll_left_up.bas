 rem pfscroll left then up: every pixel moves to (column-1, row-1), wrapping
 pfpixel 0 0 on
 pfpixel 8 1 on
 pfpixel 16 2 on
 pfpixel 24 3 on
 pfpixel 31 4 on
 pfpixel 5 5 on
 pfscroll left
 pfscroll up
10 drawscreen
 goto 10
