 player1:
  %00111100

  $42
end
 player0:
end
 player0: : a = 1
  $18
end
 if a = 1 then player1:
  $01
end
 if a = 2 then player1:
  $02
end
 a = 2
