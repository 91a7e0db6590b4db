 dim abcdefghijklmnopqrstu = a
 dim abcdefghijklmnopqrstv = a
 dim abcdefghijklmnopqrsu = a
 a = a + 1
 a = a - 1
 a[i] = a[i] + 1
 a[i] = a[i] - 1
 a = a + 10
 a[i] = a + 1
 a[i] = a[j] + 1
 a = a[i] - 1
 a = a + 1 : b = b - 1
 let c = c + 1
 a = b + 1
 abcdefghijklmnopqrstu = abcdefghijklmnopqrstv + 1
 abcdefghijklmnopqrsu = abcdefghijklmnopqrstu + 1
 a = a + 1
