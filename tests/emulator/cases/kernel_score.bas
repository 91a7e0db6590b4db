 rem kernel test: the score's other digits (kernel_objects shows 001234)
 score = 567890
10 drawscreen
 goto 10
