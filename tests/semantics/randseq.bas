   rem rand from power-on: the first eight values of the fixed seed's sequence,
   rem then a ninth called from assembly, which must keep X and Y
   a = rand : b = rand : c = rand : d = rand
   e = rand : f = rand : g = rand : h = rand
   asm
   ldx #$5A
   ldy #$A5
   jsr randomize
   sta k
   stx i
   sty j
end
10 drawscreen
   goto 10
