 score = x[3] + 25
