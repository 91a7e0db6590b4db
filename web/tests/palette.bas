 rem The console's 128 colours as bands of one line each, colour 2i on
 rem picture line i (lines 0-127), with the playfield lit (PF1, white) on
 rem those lines to mark where they are. The program makes its own frames:
 rem 262 lines, or 312 with --tv pal. The palette tests compare the page's
 rem and Stella's pictures of it (docs/playground.md).
   asm
   lda #$0E
   sta COLUPF
   lda #0
   sta CTRLPF
frame
   lda #2
   sta VBLANK
   sta WSYNC
   sta VSYNC
   sta WSYNC
   sta WSYNC
   sta WSYNC
   lda #0
   sta VSYNC
   ldx #37
   if VX_TV == 1
   ldx #63
   endif
blank
   sta WSYNC
   dex
   bne blank
   ldx #0
   sta WSYNC
   stx VBLANK
bands
   txa
   asl
   sta COLUBK
   lda #$FF
   sta PF1
   sta WSYNC
   inx
   bpl bands
   lda #0
   sta COLUBK
   sta PF1
   ldx #64
rest
   sta WSYNC
   dex
   bne rest
   lda #2
   sta VBLANK
   ldx #30
   if VX_TV == 1
   ldx #54
   endif
overscan
   sta WSYNC
   dex
   bne overscan
   jmp frame
end
