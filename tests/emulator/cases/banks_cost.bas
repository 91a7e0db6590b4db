 rem the time of a far gosub and return and of a far goto, measured with the
 rem one-cycle timer against their near forms (before the first frame)
   asm
   lda #255
   sta TIM1T
end
   gosub 110
   asm
   lda INTIM
   sta a
   lda #255
   sta TIM1T
end
   gosub 100 bank2
   asm
   lda INTIM
   sta b
   lda #255
   sta TIM1T
end
   goto 50
50 asm
   lda INTIM
   sta c
   lda #255
   sta TIM1T
end
   goto 200 bank2
110 return
   bank 2
100 return
200 asm
   lda INTIM
   sta d
end
210 drawscreen
   goto 210
