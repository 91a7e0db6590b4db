 pfhline 2 10 25 flip
 pfpixel x y off
 pfpixel 4 y on
 pfvline 3 1 8 on
 pfhline 3 1 8 on
 pfvline $1f %101 c of : drawscreen
 pfpixel 1 2 fl
 pfpixel 1 2 flop
 pfpixel 1 2 ON
 pfpixel 1 2 Off
 pfpixel 1 2 Flip
 pfpixel 1 2 set
 pfpixel 1 2
 pfhline a b c
 drawscreen : goto 10
10 drawscreen
