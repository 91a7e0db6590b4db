10 if a then 10
