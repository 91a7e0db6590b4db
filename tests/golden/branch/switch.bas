10 rem smartbranching on
 if a = 1 then 10
 rem smartbranching off
 if a = 1 then 10
 rem smartbranchingX on
 if a = 1 then 10
 rem smartbranching
 if a = 1 then 10
 rem smartbranching onward
 if a = 1 then 10
 rem Smartbranching off
 if a = 1 then 10
 rem smartbranching yes
 if a = 1 then 10
 rem smartbranching on : b = 2
 if a = 1 then 10
 a = 1 : rem smartbranching off
 if a = 1 then 10
 rem smart branching on
 if a = 1 then 10
 remark smartbranching on
 if a = 1 then 10
 rem smartbranching ON
 if a = 1 then 10
