 a = rand
 a[i] = rand & 15
 score = rand
 a = randx
 a = rand[3] + b[2]
 a = rand : b[1] = 1
 a = rand
