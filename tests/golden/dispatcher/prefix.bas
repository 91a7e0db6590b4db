10 x=1
 dim onion=a
 dim letter=b
 gotoxy 10
 remark = 5
 iffy joy0up then 10
 onion=5
 dimension=4
 gosub 10
 returned=1
 drawscreens
 let x=5
 x=5
 letter=3
 on x goto 10 10
