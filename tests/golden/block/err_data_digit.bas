10 data t
  1, 2
1, 2
end
