	drawscreen
	10 x=1
