 asm
 nop
  end