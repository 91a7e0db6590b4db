10 if a = é then 10
 if a = _tmp then 10
 if a = ( then 10
 if a[] = 1 then 10
 if a = b[] then 10
