 flag(i) = 1
