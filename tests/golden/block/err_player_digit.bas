40 player0:
  $3C
  $42
50 a = 1
