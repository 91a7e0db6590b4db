 rem bar_chart: draws bars from a data table with a for loop, counts
 rem down with a stepped loop, and picks the background colour with
 rem on ... goto, a new one every second
 data heights
  3, 7, 5, 9, 2, 6, 8, 4
end
 COLUPF = $46
 s = 0
 for i = 0 to 7
 h = heights[i]
 s = s + h
 j = i * 2
 j = j * 2
 j = j + 2
 k = 10 - h
 pfvline j k 10 on
 next
 for i = 10 to 1 step -1
 c = c + 1
 next
10 drawscreen
 t = t + 1
 if t < 60 then 10
 t = 0
 m = m + 1
 if m >= 3 then m = 0
 on m goto 100 200 300
100 COLUBK = $00
 goto 10
200 COLUBK = $84
 goto 10
300 COLUBK = $C4
 goto 10
