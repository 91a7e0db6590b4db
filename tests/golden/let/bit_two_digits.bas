 flag(10) = 1
