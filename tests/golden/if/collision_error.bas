10 if collision(ball, playfield) then 20
