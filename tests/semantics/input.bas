   rem Input: each frame, v w x y record which joystick and switch tests hold
   rem (v: left stick, w: right stick, x: switches, y: negated and label forms)
10 drawscreen
   v = 0 : w = 0 : x = 0 : y = 0
   if joy0up then v(0) = 1
   if joy0down then v(1) = 1
   if joy0left then v(2) = 1
   if joy0right then v(3) = 1
   if joy0fire then v(4) = 1
   if joy1up then w(0) = 1
   if joy1down then w(1) = 1
   if joy1left then w(2) = 1
   if joy1right then w(3) = 1
   if joy1fire then w(4) = 1
   if switchreset then x(0) = 1
   if switchselect then x(1) = 1
   if switchbw then x(2) = 1
   if switchleftb then x(3) = 1
   if switchrightb then x(4) = 1
   if !joy0up then y(0) = 1
   if !joy0fire then y(1) = 1
   if !switchreset then y(2) = 1
   if joy0fire then 20
   y(3) = 1
20 if !joy1left then 21
   y(4) = 1
21 goto 10
