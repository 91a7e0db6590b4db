 asm
 lda #1

asmlabel
 sta a ; a colon : and rem mean nothing here
 jmp asmlabel
endx
 asm : a = 1
 nop
end
 a = 2
