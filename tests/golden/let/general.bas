 a = b
 a = 5
 let a = b + 3
 a = b - c
 a = b ^ $FF
 a = b * 2
 a = b / 4
 a = b[x]
 a[i] = b[j] + c[3]
 a = b : c = 2
 a = %0101
 a = b & 15
 a = b | c
 a = b && c
 a = b || c
 a = b + c + d
 a[i] = b[i]
 a = b * c[2]
 let a[i] = b[j] - c[k]
 x = 5 : a[1] = 2
 let x = 5 : a[i] = b[j]
 a = b[1] : c[2] = 3
 a = b
