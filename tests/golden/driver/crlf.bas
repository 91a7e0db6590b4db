10 x=5
 x=6

 goto 10
