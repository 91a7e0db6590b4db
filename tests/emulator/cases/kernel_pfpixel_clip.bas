 rem kernel test: pfpixel at the four corners and just past the edges. Past
 rem the last row, a pixel would land in row 0 of the next block of columns;
 rem past the last column, the column's block would be read from beyond its
 rem table. Nothing but the corners and the two pixels next to them may show.
 pfpixel 0 0 on
 pfpixel 31 0 on
 pfpixel 0 10 on
 pfpixel 31 10 on
 pfpixel 1 10 on
 pfpixel 30 0 on
 pfpixel 5 11 on
 pfpixel 20 11 on
 pfpixel 9 12 on
 pfpixel 64 3 on
 pfpixel 100 2 on
 pfpixel 72 5 on
 pfpixel 200 6 flip
10 drawscreen
 goto 10
