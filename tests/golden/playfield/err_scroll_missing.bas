 pfscroll
