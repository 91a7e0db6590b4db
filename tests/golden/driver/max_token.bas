lxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:drawscreen
 goto lxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx : drawscreen
