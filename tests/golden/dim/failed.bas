 dim xpos = a
 GOTO 10
