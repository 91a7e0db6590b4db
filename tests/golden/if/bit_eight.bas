10 if a(8) then 10
