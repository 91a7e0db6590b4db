10 if a3) then 10
