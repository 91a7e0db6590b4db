 if a&&b then x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:x=1:drawscreen:goto 10
