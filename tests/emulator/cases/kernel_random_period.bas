 rem randomize: counts the steps until the generator is back at its start
 rem state; a maximal-length 16-bit generator needs 65535
 asm
   lda vx_random
   sta a
   lda vx_random+1
   sta b
vx_test_step
   jsr randomize
   inc c
   bne vx_test_same
   inc d
vx_test_same
   lda vx_random
   cmp a
   bne vx_test_step
   lda vx_random+1
   cmp b
   bne vx_test_step
end
 e = rand
 f = rand
10 drawscreen
 goto 10
