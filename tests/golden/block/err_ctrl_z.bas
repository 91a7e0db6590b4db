 data t
  1
end
