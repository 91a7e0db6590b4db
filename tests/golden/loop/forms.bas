 rem form A: the stored step is exactly 1, with and without an end on the line
 for i = 1 to 10 : next
 for i = 1 to 10 step 1 : next
 for i = 5 to 1
 next
 rem a step of 1 that ends its line carries the line end: form C
 for i = 1 to 10 step 1
 next
 rem form B: -1 and 255 counting down to 1 and to other ends
 for j = 10 to 1 step -1 : next
 for j = 10 to 1 step 255 : next
 for j = 10 to 0 step -1 : next
 for j = 10 to 3 step 255 : next
 for j = 10 to 1 step  -1 : next
 rem -1 and 255 at the end of the line: form C, downward
 for j = 10 to 1 step -1
 next
 for j = 10 to 1 step 255
 next
 rem form C, constant: bit 7 of the step chooses bcs
 for k = 0 to 200 step 3 : next
 for k = 0 to 200 step 127 : next
 for k = 200 to 0 step 128 : next
 for k = 200 to 0 step 254 : next
 for k = 200 to 0 step -2 : next
 for k = 0 to 200 step $10 : next
 rem form C, variable: the sign is tested at run time
 for k = 0 to 200 step s : next
 for k = 0 to e step d
 next k
 rem the keyword in any case
 for m = 0 to 9 STEP 2 : next
 for m = 0 to 9 Step 2 : next
 for m = 0 to 9 steps 2 : next
 for m = 0 to 9 stop 2 : next
