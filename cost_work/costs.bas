 asm
 sta $3F
vxcost_b0
end
 asm
 sta $3F
vxcost_e0
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b1
end
 a = 5
 asm
 sta $3F
vxcost_e1
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b2
end
 a = b + c
 asm
 sta $3F
vxcost_e2
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b3
end
 a = a + 1
 asm
 sta $3F
vxcost_e3
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b4
end
 a[i] = b[j] + c[3]
 asm
 sta $3F
vxcost_e4
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b5
end
 a(3) = 1
 asm
 sta $3F
vxcost_e5
end
 drawscreen
 drawscreen
 drawscreen
 vx_random = 2
 asm
 sta $3F
vxcost_b6
end
 a = rand
 asm
 sta $3F
vxcost_e6
end
 drawscreen
 drawscreen
 drawscreen
 vx_random = 1
 asm
 sta $3F
vxcost_b7
end
 a = rand
 asm
 sta $3F
vxcost_e7
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b8
end
 score = score + 25
 asm
 sta $3F
vxcost_e8
end
 drawscreen
 drawscreen
 drawscreen
 a = 5
 asm
 sta $3F
vxcost_b9
end
 score = score + a
 asm
 sta $3F
vxcost_e9
end
 drawscreen
 drawscreen
 drawscreen
 a = 9
 asm
 sta $3F
vxcost_b10
end
 if a < 5 then b = 1
 asm
 sta $3F
vxcost_e10
end
 drawscreen
 drawscreen
 drawscreen
 a = 1
 asm
 sta $3F
vxcost_b11
end
 if a < 5 then b = 1
 asm
 sta $3F
vxcost_e11
end
 drawscreen
 drawscreen
 drawscreen
 a = 9
 asm
 sta $3F
vxcost_b12
end
 if a < 5 then 1201
1201 rem
 asm
 sta $3F
vxcost_e12
end
 drawscreen
 drawscreen
 drawscreen
 a = 1
 asm
 sta $3F
vxcost_b13
end
 if a < 5 then 1301
1301 rem
 asm
 sta $3F
vxcost_e13
end
 drawscreen
 drawscreen
 drawscreen
 a = 0
 asm
 sta $3F
vxcost_b14
end
 if a(7) then b = 1
 asm
 sta $3F
vxcost_e14
end
 drawscreen
 drawscreen
 drawscreen
 a = 128
 asm
 sta $3F
vxcost_b15
end
 if a(7) then b = 1
 asm
 sta $3F
vxcost_e15
end
 drawscreen
 drawscreen
 drawscreen
 a = 0
 asm
 sta $3F
vxcost_b16
end
 if a(2) then b = 1
 asm
 sta $3F
vxcost_e16
end
 drawscreen
 drawscreen
 drawscreen
 a = 4
 asm
 sta $3F
vxcost_b17
end
 if a(2) then b = 1
 asm
 sta $3F
vxcost_e17
end
 drawscreen
 drawscreen
 drawscreen
 a = 9
 asm
 sta $3F
vxcost_b18
end
 if a < 5 && b = 1 then c = 1
 asm
 sta $3F
vxcost_e18
end
 drawscreen
 drawscreen
 drawscreen
 a = 1 : b = 1
 asm
 sta $3F
vxcost_b19
end
 if a < 5 && b = 1 then c = 1
 asm
 sta $3F
vxcost_e19
end
 drawscreen
 drawscreen
 drawscreen
 a = 9 : b = 0
 asm
 sta $3F
vxcost_b20
end
 if a < 5 || b = 1 then c = c + 1
 asm
 sta $3F
vxcost_e20
end
 drawscreen
 drawscreen
 drawscreen
 a = 1 : b = 0
 asm
 sta $3F
vxcost_b21
end
 if a < 5 || b = 1 then c = c + 1
 asm
 sta $3F
vxcost_e21
end
 drawscreen
 drawscreen
 drawscreen
 a = 1 : b = 1
 asm
 sta $3F
vxcost_b22
end
 if a < 5 || b = 1 then c = c + 1
 asm
 sta $3F
vxcost_e22
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b23
end
 if joy0up then a = 1
 asm
 sta $3F
vxcost_e23
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b24
end
 if joy0up then a = 1
 asm
 sta $3F
vxcost_e24
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b25
end
 if joy0down then a = 1
 asm
 sta $3F
vxcost_e25
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b26
end
 if joy0down then a = 1
 asm
 sta $3F
vxcost_e26
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b27
end
 if joy0left then a = 1
 asm
 sta $3F
vxcost_e27
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b28
end
 if joy0left then a = 1
 asm
 sta $3F
vxcost_e28
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b29
end
 if joy0right then a = 1
 asm
 sta $3F
vxcost_e29
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b30
end
 if joy0right then a = 1
 asm
 sta $3F
vxcost_e30
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b31
end
 if joy0fire then a = 1
 asm
 sta $3F
vxcost_e31
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b32
end
 if joy0fire then a = 1
 asm
 sta $3F
vxcost_e32
end
 drawscreen
 drawscreen
 drawscreen
 pfx = 40 : pfy = 30
 asm
 sta $3F
vxcost_b33
end
 if pfhit then a = 1
 asm
 sta $3F
vxcost_e33
end
 drawscreen
 drawscreen
 drawscreen
 pfpixel 6 1 on : pfx = 40 : pfy = 7
 asm
 sta $3F
vxcost_b34
end
 if pfhit then a = 1
 asm
 sta $3F
vxcost_e34
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b35
end
 if !collision(player0,playfield) then a = 1
 asm
 sta $3F
vxcost_e35
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b36
end
 goto 3601
3601 rem
 asm
 sta $3F
vxcost_e36
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b37
end
 gosub 9401
 asm
 sta $3F
vxcost_e37
end
 drawscreen
 drawscreen
 drawscreen
 a = 0
 asm
 sta $3F
vxcost_b38
end
 on a goto 3801 3802
3801 rem
3802 rem
 asm
 sta $3F
vxcost_e38
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b39
end
 for i = 1 to 10
 next
 asm
 sta $3F
vxcost_e39
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b40
end
 pfpixel 4 5 on
 asm
 sta $3F
vxcost_e40
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b41
end
 pfhline 0 5 0 on
 asm
 sta $3F
vxcost_e41
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b42
end
 pfhline 0 5 31 on
 asm
 sta $3F
vxcost_e42
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b43
end
 pfvline 3 0 0 on
 asm
 sta $3F
vxcost_e43
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b44
end
 pfvline 3 0 10 on
 asm
 sta $3F
vxcost_e44
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b45
end
 pfscroll left
 asm
 sta $3F
vxcost_e45
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b46
end
 pfscroll right
 asm
 sta $3F
vxcost_e46
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b47
end
 pfscroll up
 asm
 sta $3F
vxcost_e47
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b48
end
 pfscroll down
 asm
 sta $3F
vxcost_e48
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b49
end
 asm
 jsr joy0right
end
 asm
 sta $3F
vxcost_e49
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b50
end
 asm
 jsr joy0left
end
 asm
 sta $3F
vxcost_e50
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b51
end
 asm
 jsr joy0down
end
 asm
 sta $3F
vxcost_e51
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b52
end
 asm
 jsr joy0up
end
 asm
 sta $3F
vxcost_e52
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b53
end
 asm
 jsr joy1right
end
 asm
 sta $3F
vxcost_e53
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b54
end
 asm
 jsr joy1left
end
 asm
 sta $3F
vxcost_e54
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b55
end
 asm
 jsr joy1down
end
 asm
 sta $3F
vxcost_e55
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b56
end
 asm
 jsr joy1up
end
 asm
 sta $3F
vxcost_e56
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b57
end
 asm
 jsr joy0fire
end
 asm
 sta $3F
vxcost_e57
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b58
end
 asm
 jsr switchrightb
end
 asm
 sta $3F
vxcost_e58
end
 drawscreen
 drawscreen
 drawscreen
 asm
 sta $3F
vxcost_b59
end
 asm
 jsr switchreset
end
 asm
 sta $3F
vxcost_e59
end
 drawscreen
 drawscreen
 drawscreen
 pfx = 40 : pfy = 30
 asm
 sta $3F
vxcost_b60
end
 asm
 jsr pfhit
end
 asm
 sta $3F
vxcost_e60
end
 drawscreen
 drawscreen
 drawscreen
 vx_random = 2
 asm
 sta $3F
vxcost_b61
end
 asm
 jsr randomize
end
 asm
 sta $3F
vxcost_e61
end
 drawscreen
 drawscreen
 drawscreen
 vx_random = 1
 asm
 sta $3F
vxcost_b62
end
 asm
 jsr randomize
end
 asm
 sta $3F
vxcost_e62
end
 drawscreen
 drawscreen
 drawscreen
vxcostdone drawscreen
 goto vxcostdone
9401 return
