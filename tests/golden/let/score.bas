 dim bonus = b
 dim scorec = c
 score = 150
 score = score + 25
 score = score - 5
 score = score + bonus
 score = score - bonus : a = 1
 score = 0
 score = 1234567
 score = $12
 score = 987654
 scores = 7
 score = x + 25
 score = score + 123456
 score = 5 : a[1] = 2
 scorec = $1C
 score = score + bonus
