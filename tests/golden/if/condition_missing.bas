10 if
