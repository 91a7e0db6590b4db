 pfscroll up
 pfscroll Left
 drawscreen
