10 if a = 1 then done : b = 2
done
