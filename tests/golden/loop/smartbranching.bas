 rem smartbranching on
10 for i = 1 to 10
20 next i
 for j = 10 to 1 step -1 : next
 for j = 10 to 0 step -1 : next
 for k = 200 to 0 step 254 : next
 for k = 0 to 200 step s
 next
 rem smartbranching off
 for m = 0 to 10 step 2 : next
