40 player0:
  $3C
  $42
end
50 data mytable
  1, 2, 3
  $ff
end
