 data table1
  %00011000

	$ff
end of table
 data table2 : a = 1
  7
endx
 if a = 1 then data table3
  3
end
 if a = 2 then data table4
  4
end
 data table5
    $01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01 $02
end
10 data table6 : if a = 1 then a = 3
  6
end
 a = 2
