 pfscroll left
 pfscroll le : pfscroll right
 pfscroll up
 pfscroll down
 pfscroll do
 pfscroll dog
