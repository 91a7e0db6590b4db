 dim speed=a:x=speed
