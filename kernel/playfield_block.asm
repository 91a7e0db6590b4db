; The playfield: block (vexmor-build lowers it into an asm block whose row
; lines are these macros): VX_PF_ROW R, B0, B1, B2, B3 sets row R's four bytes
; (row 0 first sets every row dark); VX_PF_LAST, on the block's last row, also
; copies the whole table, 44 bytes in the kernel's layout, into the playfield
; when the program runs the block (about 600 cycles).

    MAC VX_PF_ROW
    if {1} == 0
VX_PF_0_0 SET 0
VX_PF_0_1 SET 0
VX_PF_0_2 SET 0
VX_PF_0_3 SET 0
VX_PF_1_0 SET 0
VX_PF_1_1 SET 0
VX_PF_1_2 SET 0
VX_PF_1_3 SET 0
VX_PF_2_0 SET 0
VX_PF_2_1 SET 0
VX_PF_2_2 SET 0
VX_PF_2_3 SET 0
VX_PF_3_0 SET 0
VX_PF_3_1 SET 0
VX_PF_3_2 SET 0
VX_PF_3_3 SET 0
VX_PF_4_0 SET 0
VX_PF_4_1 SET 0
VX_PF_4_2 SET 0
VX_PF_4_3 SET 0
VX_PF_5_0 SET 0
VX_PF_5_1 SET 0
VX_PF_5_2 SET 0
VX_PF_5_3 SET 0
VX_PF_6_0 SET 0
VX_PF_6_1 SET 0
VX_PF_6_2 SET 0
VX_PF_6_3 SET 0
VX_PF_7_0 SET 0
VX_PF_7_1 SET 0
VX_PF_7_2 SET 0
VX_PF_7_3 SET 0
VX_PF_8_0 SET 0
VX_PF_8_1 SET 0
VX_PF_8_2 SET 0
VX_PF_8_3 SET 0
VX_PF_9_0 SET 0
VX_PF_9_1 SET 0
VX_PF_9_2 SET 0
VX_PF_9_3 SET 0
VX_PF_10_0 SET 0
VX_PF_10_1 SET 0
VX_PF_10_2 SET 0
VX_PF_10_3 SET 0
    endif
VX_PF_{1}_0 SET {2}
VX_PF_{1}_1 SET {3}
VX_PF_{1}_2 SET {4}
VX_PF_{1}_3 SET {5}
    ENDM

    MAC VX_PF_LAST
    VX_PF_ROW {1}, {2}, {3}, {4}, {5}
    ldx #4*VX_PF_ROWS-1
.copy
    lda .rows,x
    sta vx_playfield,x
    dex
    bpl .copy
    jmp .done
.rows
    .byte VX_PF_0_0, VX_PF_1_0, VX_PF_2_0, VX_PF_3_0, VX_PF_4_0, VX_PF_5_0, VX_PF_6_0, VX_PF_7_0, VX_PF_8_0, VX_PF_9_0, VX_PF_10_0
    .byte VX_PF_0_1, VX_PF_1_1, VX_PF_2_1, VX_PF_3_1, VX_PF_4_1, VX_PF_5_1, VX_PF_6_1, VX_PF_7_1, VX_PF_8_1, VX_PF_9_1, VX_PF_10_1
    .byte VX_PF_0_2, VX_PF_1_2, VX_PF_2_2, VX_PF_3_2, VX_PF_4_2, VX_PF_5_2, VX_PF_6_2, VX_PF_7_2, VX_PF_8_2, VX_PF_9_2, VX_PF_10_2
    .byte VX_PF_0_3, VX_PF_1_3, VX_PF_2_3, VX_PF_3_3, VX_PF_4_3, VX_PF_5_3, VX_PF_6_3, VX_PF_7_3, VX_PF_8_3, VX_PF_9_3, VX_PF_10_3
.done
    ENDM
