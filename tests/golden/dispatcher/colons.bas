10 a=1:b=2:c=3
 drawscreen : goto 10
 a=1:rem set a
 if a<b then x=1:y=2
 x=1:if a<b then 10
 a = 1 : b = 2
 goto 10:x=1
 gosub 10
 return:x=1
