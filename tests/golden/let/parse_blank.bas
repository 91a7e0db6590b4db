10 a = b 
