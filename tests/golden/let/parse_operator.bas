 a[i] = b[j] = c[2]
