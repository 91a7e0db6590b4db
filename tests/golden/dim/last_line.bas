 dim xpos = a
 dim ypos=b