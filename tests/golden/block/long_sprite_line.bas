10 player0:
  %00111100                                                                                          
  $ff
end
