 flag(8) = 1
