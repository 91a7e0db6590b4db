 dim flag = f
 flag(3) = 1
 flag(0) = 0
 flag(7) = 0
 flag(7) = 1
 flag(3) = 10
 flag(5) = 1 + x
 flag(2) = 0 : a = 1
 flag(4) = 1
