 score = score + a[1]
