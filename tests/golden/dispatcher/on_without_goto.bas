 on x gosub 10
