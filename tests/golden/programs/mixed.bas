 rem smartbranching on
10 rem unit 0
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 20
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 10
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 10 20
 gosub 10s
 goto 10e
10s t = t + 1 : return
10e drawscreen
 data t0
   1, 2, 3, 4
   $ff, %1010
end
 player0:
   %01000010
   %00111100
   %01000010
   %00111100
   %01000010
   %00111100
   %01000010
   %00111100
end
 asm
   lda #0
   sta u
end
20 rem unit 1
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 30
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 20
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 20 30
 gosub 20s
 goto 20e
20s t = t + 1 : return
20e drawscreen
 data t1
   1, 2, 3, 4
   $ff, %1010
end
30 rem unit 2
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 40
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 30
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 30 40
 gosub 30s
 goto 30e
30s t = t + 1 : return
30e drawscreen
 data t2
   1, 2, 3, 4
   $ff, %1010
end
40 rem unit 3
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 50
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 40
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 40 50
 gosub 40s
 goto 40e
40s t = t + 1 : return
40e drawscreen
 data t3
   1, 2, 3, 4
   $ff, %1010
end
50 rem unit 4
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 60
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 50
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 50 60
 gosub 50s
 goto 50e
50s t = t + 1 : return
50e drawscreen
 data t4
   1, 2, 3, 4
   $ff, %1010
end
60 rem unit 5
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 70
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 60
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 60 70
 gosub 60s
 goto 60e
60s t = t + 1 : return
60e drawscreen
 data t5
   1, 2, 3, 4
   $ff, %1010
end
70 rem unit 6
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 80
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 70
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 70 80
 gosub 70s
 goto 70e
70s t = t + 1 : return
70e drawscreen
 data t6
   1, 2, 3, 4
   $ff, %1010
end
80 rem unit 7
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 90
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 80
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 80 90
 gosub 80s
 goto 80e
80s t = t + 1 : return
80e drawscreen
 data t7
   1, 2, 3, 4
   $ff, %1010
end
90 rem unit 8
 a = a + 1 : b = b - 1
 c = d & 15
 e[i] = f[j] + 3
 if a < 10 then 90
 if a = 1 && b <> 2 then c = 3
 if joy0up || joy0fire then d = d + 1
 if collision(player0,playfield) then e = 0 : f = 1
 if g(3) then h = 1
 if !switchreset then 90
 for i = 1 to 10
   h = h + i
 next
 for j = 10 to 1 step -1 : k = k ^ j : next
 for l = 0 to 200 step 5 : m = m | l : next
 score = score + 10
 n = rand & 7
 o(2) = 1 : p = q * 2
 pfpixel 3 4 on
 pfhline 1 2 10 flip
 pfvline 5 1 8 off
 if r > 3 then pfscroll left
 on s goto 90 90
 gosub 90s
 goto 90e
90s t = t + 1 : return
90e drawscreen
 data t8
   1, 2, 3, 4
   $ff, %1010
end
 player0:
   %01000010
   %00111100
   %01000010
   %00111100
   %01000010
   %00111100
   %01000010
   %00111100
end
