 a = 1
 flag(2) = 5
