10 if a = 1 then 10
 if a = 1 goto 10
 if a = 1 then 10 : b = 2
 if a = 1 then done : rem note
 if a = 1 then finish
 gosub done
 if a = 1 then return
 if a = 1 then drawscreen
 if joy0fire then done
 if a(3) then finish
 for i = 1 to 5
 if a = 1 then next
done
finish
