 score = a
