 format=1
