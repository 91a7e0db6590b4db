75 if joytest && a = 1 then b = 2
