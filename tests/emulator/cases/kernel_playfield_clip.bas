 rem kernel test: the playfield routines at the edges and past them. Past
 rem the last row, pfpixel would land in row 0 of the next block of columns;
 rem past the last column, it would read the column's block from beyond its
 rem table. Lines are clipped to 0-31 and 0-10, with their ends in either order.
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
 pfvline 3 8 40 on
 pfhline 28 4 90 on
 pfhline 250 6 20 on
 pfvline 7 200 9 on
 pfhline 40 2 50 on
 pfvline 5 11 12 on
 pfvline 32 1 3 on
10 drawscreen
 goto 10
