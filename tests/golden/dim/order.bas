 dim xpos = a
 dim ypos=b
 dim
10 dim zpos=c
 xpos=ypos+zpos
