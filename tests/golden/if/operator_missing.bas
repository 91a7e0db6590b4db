10 if a
