10 x=0
 if a<b||c<d then x=1
 if a<b&&c<d then x=1
 if a<b||c<d then 10
 if collision(player0,player1)||collision(player0,playfield) then 10
 if joy0up||joy0down&&joy0fire then 10
 if joy0up&&a<b then y=1
