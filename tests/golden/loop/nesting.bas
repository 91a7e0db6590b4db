 rem next closes the innermost loop, whatever it names
 for i = 1 to 5
 for j = 1 to 5
 next i
 next
 rem two loops over one variable on one line
10 for i = 0 to 3 : for i = 1 to 2 : a = i
 next i : next i
 rem loops in then-parts share the then-token
 if a = 1 then for k = 1 to 2 : next
 if a = 2 then for k = 1 to 2 step s : next
 if a = 3 then for k = 1 to 2 step s : next
 rem two variable steps closed on one line
 for i = 1 to 9 step s : for j = 1 to 9 step t
 next : next
 rem long line labels and names are kept whole
mainloop12 for player0x = player1x to player1y step temp1
 next
 for k = 1 to 9
 next
