 data crtable
  1
end
 asm
 nop
end
 player0:
  $ff
end
 a = 1
