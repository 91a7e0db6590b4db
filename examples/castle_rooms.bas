 rem castle_rooms: walk through the twelve rooms of a castle, four to a bank.
 rem Bank 1 holds the sprite and the main loop; banks 2 to 4 hold the rooms:
 rem their walls and their tunes (data tables, read in the bank that holds
 rem them). Walls block the way; leave a room by its right-hand door. The
 rem score counts the rooms entered. About 5 KB of program: a 16 KB cartridge.
 rem A frame has time for about one wall, so a room is wiped one column a
 rem frame and then built one wall a frame.
   rem smartbranching on
   dim room = r
   dim tick = t
   dim oldx = o
   dim oldy = q
   dim wipe = c
   dim build = b
   player0:
   %00111100
   %01111110
   %11011011
   %11111111
   %10111101
   %11000011
   %01111110
   %00111100
end
   player0x = 12 : player0y = 36
 rem the outer walls stay; their doors are rows 4 to 6 on both sides
   pfhline 0 0 31 on
   pfhline 0 10 31 on
   pfvline 0 0 3 on
   pfvline 0 7 10 on
   pfvline 31 0 3 on
   pfvline 31 7 10 on
   wipe = 31 : build = 0
20 drawscreen
   tick = tick + 1
   if !collision(player0,playfield) then player0x = oldx : player0y = oldy
   oldx = player0x : oldy = player0y
   if joy0right then player0x = player0x + 1
   if joy0left then player0x = player0x - 1
   if joy0up then player0y = player0y - 1
   if joy0down then player0y = player0y + 1
   if wipe < 31 then pfvline wipe 1 9 off : wipe = wipe + 1 : goto 30
   if build < 24 then gosub 900 : build = build + 1
30 gosub 950
   if player0x < 152 then 20
   player0x = 4 : oldx = 4
   room = room + 1
   if room = 12 then room = 0
   score = score + 1
   wipe = 1 : build = 0
   goto 20
 rem one wall of the room, built by the room's bank
900 on room goto 901 902 903 904 905 906 907 908 909 910 911 912
901 gosub 2000 bank2 : return
902 gosub 2100 bank2 : return
903 gosub 2200 bank2 : return
904 gosub 2300 bank2 : return
905 gosub 3000 bank3 : return
906 gosub 3100 bank3 : return
907 gosub 3200 bank3 : return
908 gosub 3300 bank3 : return
909 gosub 4000 bank4 : return
910 gosub 4100 bank4 : return
911 gosub 4200 bank4 : return
912 gosub 4300 bank4 : return
 rem the room's tune, 64 notes, one every eight frames, from the room's bank
950 j = tick / 2
   j = j / 2
   j = j / 2
   j = j & 63
   AUDC0 = 12 : AUDV0 = 3
   on room goto 951 952 953 954 955 956 957 958 959 960 961 962
951 gosub 2050 bank2 : return
952 gosub 2150 bank2 : return
953 gosub 2250 bank2 : return
954 gosub 2350 bank2 : return
955 gosub 3050 bank3 : return
956 gosub 3150 bank3 : return
957 gosub 3250 bank3 : return
958 gosub 3350 bank3 : return
959 gosub 4050 bank4 : return
960 gosub 4150 bank4 : return
961 gosub 4250 bank4 : return
962 gosub 4350 bank4 : return
   bank 2
 rem room 1: the gate hall
2000 COLUPF = $C6
   on build goto 2001 2002 2003 2004 2005 2006 2007 2008 2009 2010 2011 2012 2013 2014 2015 2016 2017 2018 2019 2020 2021 2022 2023 2024
2001 pfvline 13 1 3 on : return
2002 pfhline 4 2 8 on : return
2003 pfhline 21 2 23 on : return
2004 pfhline 5 2 8 on : return
2005 pfvline 5 1 3 on : return
2006 pfhline 21 2 28 on : return
2007 pfvline 23 1 3 on : return
2008 pfvline 20 1 3 on : return
2009 pfvline 7 7 9 on : return
2010 pfvline 21 1 3 on : return
2011 pfvline 6 1 3 on : return
2012 pfvline 4 1 3 on : return
2013 pfhline 20 8 25 on : return
2014 pfvline 10 7 9 on : return
2015 pfhline 10 8 16 on : return
2016 pfvline 18 7 9 on : return
2017 pfvline 12 1 3 on : return
2018 pfhline 19 8 22 on : return
2019 pfpixel 17 9 on : return
2020 pfpixel 3 1 on : return
2021 pfpixel 26 7 on : return
2022 pfpixel 12 7 on : return
2023 pfpixel 21 9 on : return
2024 pfpixel 20 9 on : return
2050 AUDF0 = tune1[j]
   return
   data tune1
   27, 27, 20, 15, 27, 31, 20, 15, 20, 16, 18, 31, 15, 18, 24, 27
   15, 31, 23, 20, 24, 23, 16, 16, 15, 27, 24, 15, 16, 20, 24, 16
   20, 16, 18, 16, 23, 24, 27, 24, 24, 23, 23, 31, 15, 24, 20, 20
   31, 24, 16, 18, 18, 24, 31, 15, 16, 16, 16, 16, 27, 15, 16, 31
end
 rem room 2: the long gallery
2100 COLUPF = $44
   on build goto 2101 2102 2103 2104 2105 2106 2107 2108 2109 2110 2111 2112 2113 2114 2115 2116 2117 2118 2119 2120 2121 2122 2123 2124
2101 pfhline 9 2 14 on : return
2102 pfhline 8 2 10 on : return
2103 pfvline 3 7 9 on : return
2104 pfvline 14 1 3 on : return
2105 pfvline 9 1 3 on : return
2106 pfvline 11 7 9 on : return
2107 pfhline 18 8 23 on : return
2108 pfhline 18 2 21 on : return
2109 pfvline 6 7 9 on : return
2110 pfvline 18 1 3 on : return
2111 pfhline 3 8 6 on : return
2112 pfvline 25 1 3 on : return
2113 pfhline 19 2 26 on : return
2114 pfvline 14 7 9 on : return
2115 pfvline 27 7 9 on : return
2116 pfvline 22 7 9 on : return
2117 pfvline 9 7 9 on : return
2118 pfvline 26 1 3 on : return
2119 pfpixel 17 7 on : return
2120 pfpixel 25 1 on : return
2121 pfpixel 2 7 on : return
2122 pfpixel 8 7 on : return
2123 pfpixel 16 7 on : return
2124 pfpixel 13 1 on : return
2150 AUDF0 = tune2[j]
   return
   data tune2
   23, 27, 23, 15, 23, 18, 23, 15, 31, 15, 18, 27, 27, 16, 23, 15
   24, 16, 18, 27, 16, 15, 16, 27, 24, 24, 24, 31, 24, 15, 24, 15
   18, 24, 24, 31, 31, 27, 24, 16, 23, 23, 31, 20, 23, 20, 23, 18
   20, 16, 24, 31, 18, 15, 16, 24, 24, 31, 15, 24, 31, 24, 24, 24
end
 rem room 3: the armoury
2200 COLUPF = $86
   on build goto 2201 2202 2203 2204 2205 2206 2207 2208 2209 2210 2211 2212 2213 2214 2215 2216 2217 2218 2219 2220 2221 2222 2223 2224
2201 pfvline 18 1 3 on : return
2202 pfhline 4 8 6 on : return
2203 pfhline 20 2 24 on : return
2204 pfvline 4 7 9 on : return
2205 pfhline 20 2 25 on : return
2206 pfvline 13 7 9 on : return
2207 pfhline 19 8 24 on : return
2208 pfvline 19 1 3 on : return
2209 pfvline 10 7 9 on : return
2210 pfvline 11 7 9 on : return
2211 pfvline 9 1 3 on : return
2212 pfhline 6 8 8 on : return
2213 pfhline 24 2 27 on : return
2214 pfvline 25 1 3 on : return
2215 pfvline 10 1 3 on : return
2216 pfhline 18 2 21 on : return
2217 pfhline 25 8 29 on : return
2218 pfhline 16 8 18 on : return
2219 pfpixel 25 7 on : return
2220 pfpixel 2 7 on : return
2221 pfpixel 19 9 on : return
2222 pfpixel 16 1 on : return
2223 pfpixel 14 7 on : return
2224 pfpixel 18 7 on : return
2250 AUDF0 = tune3[j]
   return
   data tune3
   27, 27, 23, 27, 27, 20, 20, 31, 24, 20, 24, 16, 20, 16, 24, 15
   18, 27, 20, 31, 24, 16, 27, 20, 31, 27, 20, 27, 23, 27, 20, 27
   15, 31, 18, 16, 20, 24, 31, 23, 27, 24, 20, 31, 24, 23, 20, 20
   23, 20, 15, 24, 20, 18, 31, 20, 31, 31, 31, 23, 15, 23, 15, 27
end
 rem room 4: the chapel
2300 COLUPF = $1A
   on build goto 2301 2302 2303 2304 2305 2306 2307 2308 2309 2310 2311 2312 2313 2314 2315 2316 2317 2318 2319 2320 2321 2322 2323 2324
2301 pfvline 24 1 3 on : return
2302 pfvline 18 7 9 on : return
2303 pfhline 19 2 22 on : return
2304 pfhline 13 2 18 on : return
2305 pfvline 14 7 9 on : return
2306 pfhline 3 8 8 on : return
2307 pfhline 8 8 14 on : return
2308 pfvline 24 7 9 on : return
2309 pfhline 25 8 28 on : return
2310 pfhline 8 2 12 on : return
2311 pfhline 20 2 24 on : return
2312 pfhline 9 2 13 on : return
2313 pfhline 15 8 21 on : return
2314 pfhline 23 2 25 on : return
2315 pfvline 11 1 3 on : return
2316 pfhline 21 2 25 on : return
2317 pfvline 12 1 3 on : return
2318 pfvline 19 1 3 on : return
2319 pfpixel 24 9 on : return
2320 pfpixel 26 7 on : return
2321 pfpixel 25 9 on : return
2322 pfpixel 6 7 on : return
2323 pfpixel 25 3 on : return
2324 pfpixel 3 9 on : return
2350 AUDF0 = tune4[j]
   return
   data tune4
   24, 31, 23, 27, 31, 31, 24, 18, 27, 16, 15, 31, 31, 23, 15, 20
   31, 15, 27, 27, 27, 15, 20, 27, 20, 23, 23, 23, 15, 15, 16, 27
   15, 20, 31, 23, 27, 24, 18, 20, 20, 24, 31, 15, 31, 15, 20, 27
   23, 15, 20, 20, 15, 15, 15, 27, 23, 20, 27, 15, 31, 20, 15, 27
end
   bank 3
 rem room 5: the kitchens
3000 COLUPF = $36
   on build goto 3001 3002 3003 3004 3005 3006 3007 3008 3009 3010 3011 3012 3013 3014 3015 3016 3017 3018 3019 3020 3021 3022 3023 3024
3001 pfvline 19 1 3 on : return
3002 pfhline 11 2 13 on : return
3003 pfhline 21 8 25 on : return
3004 pfvline 7 7 9 on : return
3005 pfvline 11 7 9 on : return
3006 pfhline 10 8 15 on : return
3007 pfhline 3 8 10 on : return
3008 pfhline 17 2 22 on : return
3009 pfhline 14 2 18 on : return
3010 pfhline 3 8 8 on : return
3011 pfvline 6 1 3 on : return
3012 pfvline 3 1 3 on : return
3013 pfhline 14 8 20 on : return
3014 pfhline 5 8 9 on : return
3015 pfhline 4 2 11 on : return
3016 pfvline 12 1 3 on : return
3017 pfhline 11 8 14 on : return
3018 pfhline 27 8 29 on : return
3019 pfpixel 27 9 on : return
3020 pfpixel 19 3 on : return
3021 pfpixel 25 1 on : return
3022 pfpixel 3 9 on : return
3023 pfpixel 16 3 on : return
3024 pfpixel 22 7 on : return
3050 AUDF0 = tune5[j]
   return
   data tune5
   15, 31, 24, 24, 15, 16, 18, 20, 20, 20, 20, 16, 23, 20, 15, 16
   27, 24, 24, 27, 23, 15, 23, 15, 18, 15, 16, 24, 23, 23, 27, 24
   18, 27, 18, 23, 18, 20, 23, 31, 16, 16, 16, 23, 16, 20, 18, 31
   15, 20, 18, 24, 23, 27, 20, 23, 16, 16, 15, 16, 20, 31, 24, 31
end
 rem room 6: the library
3100 COLUPF = $D6
   on build goto 3101 3102 3103 3104 3105 3106 3107 3108 3109 3110 3111 3112 3113 3114 3115 3116 3117 3118 3119 3120 3121 3122 3123 3124
3101 pfvline 16 7 9 on : return
3102 pfvline 18 1 3 on : return
3103 pfhline 5 8 10 on : return
3104 pfvline 10 1 3 on : return
3105 pfvline 7 7 9 on : return
3106 pfvline 26 7 9 on : return
3107 pfhline 17 2 19 on : return
3108 pfhline 7 2 14 on : return
3109 pfhline 25 2 32 on : return
3110 pfvline 11 1 3 on : return
3111 pfhline 27 2 31 on : return
3112 pfvline 19 1 3 on : return
3113 pfhline 11 2 13 on : return
3114 pfhline 20 8 24 on : return
3115 pfvline 13 7 9 on : return
3116 pfvline 18 7 9 on : return
3117 pfvline 3 7 9 on : return
3118 pfhline 12 2 17 on : return
3119 pfpixel 23 9 on : return
3120 pfpixel 4 7 on : return
3121 pfpixel 9 9 on : return
3122 pfpixel 13 3 on : return
3123 pfpixel 17 1 on : return
3124 pfpixel 24 7 on : return
3150 AUDF0 = tune6[j]
   return
   data tune6
   16, 18, 16, 23, 31, 20, 27, 23, 15, 23, 20, 23, 23, 15, 23, 20
   20, 27, 15, 24, 23, 15, 16, 31, 24, 16, 31, 23, 31, 24, 16, 31
   31, 24, 16, 15, 18, 27, 27, 24, 18, 23, 24, 15, 31, 20, 16, 18
   18, 15, 24, 27, 31, 27, 20, 27, 18, 16, 27, 23, 16, 18, 20, 16
end
 rem room 7: the great hall
3200 COLUPF = $96
   on build goto 3201 3202 3203 3204 3205 3206 3207 3208 3209 3210 3211 3212 3213 3214 3215 3216 3217 3218 3219 3220 3221 3222 3223 3224
3201 pfhline 5 8 8 on : return
3202 pfvline 14 1 3 on : return
3203 pfhline 13 8 15 on : return
3204 pfhline 23 8 25 on : return
3205 pfhline 15 2 17 on : return
3206 pfhline 11 2 17 on : return
3207 pfhline 13 8 19 on : return
3208 pfhline 4 8 8 on : return
3209 pfhline 12 2 14 on : return
3210 pfhline 10 8 15 on : return
3211 pfvline 11 7 9 on : return
3212 pfvline 7 1 3 on : return
3213 pfhline 26 2 32 on : return
3214 pfvline 14 7 9 on : return
3215 pfhline 19 2 22 on : return
3216 pfhline 16 2 21 on : return
3217 pfvline 20 1 3 on : return
3218 pfvline 16 7 9 on : return
3219 pfpixel 10 1 on : return
3220 pfpixel 8 1 on : return
3221 pfpixel 15 9 on : return
3222 pfpixel 24 9 on : return
3223 pfpixel 7 3 on : return
3224 pfpixel 6 9 on : return
3250 AUDF0 = tune7[j]
   return
   data tune7
   15, 23, 27, 20, 20, 20, 20, 18, 20, 20, 23, 15, 23, 24, 23, 23
   24, 20, 23, 18, 27, 16, 20, 23, 23, 27, 15, 31, 27, 31, 15, 23
   15, 18, 31, 20, 23, 27, 31, 23, 23, 27, 18, 24, 15, 20, 31, 27
   18, 23, 31, 18, 18, 24, 31, 23, 20, 31, 23, 31, 18, 16, 18, 24
end
 rem room 8: the crypt
3300 COLUPF = $08
   on build goto 3301 3302 3303 3304 3305 3306 3307 3308 3309 3310 3311 3312 3313 3314 3315 3316 3317 3318 3319 3320 3321 3322 3323 3324
3301 pfhline 22 2 24 on : return
3302 pfvline 18 1 3 on : return
3303 pfvline 6 7 9 on : return
3304 pfvline 7 1 3 on : return
3305 pfhline 8 8 13 on : return
3306 pfvline 12 1 3 on : return
3307 pfhline 4 8 9 on : return
3308 pfhline 16 8 23 on : return
3309 pfhline 9 8 12 on : return
3310 pfhline 3 2 8 on : return
3311 pfvline 6 1 3 on : return
3312 pfhline 14 2 17 on : return
3313 pfhline 3 2 10 on : return
3314 pfhline 15 8 22 on : return
3315 pfhline 19 8 23 on : return
3316 pfvline 8 7 9 on : return
3317 pfhline 6 2 10 on : return
3318 pfhline 18 8 20 on : return
3319 pfpixel 24 3 on : return
3320 pfpixel 22 3 on : return
3321 pfpixel 21 9 on : return
3322 pfpixel 21 3 on : return
3323 pfpixel 28 9 on : return
3324 pfpixel 7 3 on : return
3350 AUDF0 = tune8[j]
   return
   data tune8
   31, 16, 24, 16, 18, 27, 24, 23, 23, 31, 31, 18, 27, 16, 15, 20
   16, 20, 23, 16, 16, 18, 15, 15, 24, 31, 31, 15, 15, 23, 15, 15
   24, 15, 16, 27, 27, 24, 18, 16, 18, 27, 15, 31, 31, 24, 27, 18
   27, 31, 16, 24, 31, 27, 27, 23, 24, 15, 20, 24, 23, 27, 18, 20
end
   bank 4
 rem room 9: the treasury
4000 COLUPF = $2E
   on build goto 4001 4002 4003 4004 4005 4006 4007 4008 4009 4010 4011 4012 4013 4014 4015 4016 4017 4018 4019 4020 4021 4022 4023 4024
4001 pfhline 8 8 13 on : return
4002 pfhline 7 8 10 on : return
4003 pfhline 21 2 25 on : return
4004 pfhline 14 2 19 on : return
4005 pfvline 8 1 3 on : return
4006 pfvline 13 1 3 on : return
4007 pfhline 11 2 18 on : return
4008 pfvline 14 1 3 on : return
4009 pfvline 19 7 9 on : return
4010 pfhline 6 8 13 on : return
4011 pfhline 14 8 20 on : return
4012 pfhline 7 2 12 on : return
4013 pfhline 10 2 14 on : return
4014 pfhline 19 8 26 on : return
4015 pfvline 3 1 3 on : return
4016 pfvline 12 1 3 on : return
4017 pfhline 19 2 22 on : return
4018 pfhline 18 2 20 on : return
4019 pfpixel 3 1 on : return
4020 pfpixel 20 7 on : return
4021 pfpixel 11 1 on : return
4022 pfpixel 18 7 on : return
4023 pfpixel 19 3 on : return
4024 pfpixel 15 7 on : return
4050 AUDF0 = tune9[j]
   return
   data tune9
   24, 23, 18, 15, 24, 24, 31, 23, 24, 15, 27, 27, 24, 20, 16, 20
   31, 31, 18, 15, 15, 23, 24, 31, 31, 31, 31, 16, 24, 23, 24, 31
   27, 31, 23, 24, 16, 23, 16, 24, 20, 27, 20, 31, 15, 31, 16, 16
   15, 27, 15, 24, 23, 27, 20, 23, 31, 27, 18, 20, 31, 20, 16, 20
end
 rem room 10: the well
4100 COLUPF = $A6
   on build goto 4101 4102 4103 4104 4105 4106 4107 4108 4109 4110 4111 4112 4113 4114 4115 4116 4117 4118 4119 4120 4121 4122 4123 4124
4101 pfvline 12 7 9 on : return
4102 pfhline 9 2 12 on : return
4103 pfvline 11 7 9 on : return
4104 pfvline 9 7 9 on : return
4105 pfhline 13 8 17 on : return
4106 pfhline 22 8 27 on : return
4107 pfvline 19 7 9 on : return
4108 pfvline 16 1 3 on : return
4109 pfvline 12 1 3 on : return
4110 pfhline 21 2 24 on : return
4111 pfhline 4 2 10 on : return
4112 pfhline 8 2 15 on : return
4113 pfhline 3 2 10 on : return
4114 pfvline 23 7 9 on : return
4115 pfhline 26 8 29 on : return
4116 pfvline 20 1 3 on : return
4117 pfvline 27 7 9 on : return
4118 pfhline 6 2 8 on : return
4119 pfpixel 3 1 on : return
4120 pfpixel 29 1 on : return
4121 pfpixel 28 7 on : return
4122 pfpixel 17 1 on : return
4123 pfpixel 6 1 on : return
4124 pfpixel 27 3 on : return
4150 AUDF0 = tune10[j]
   return
   data tune10
   20, 18, 18, 16, 20, 31, 18, 20, 20, 31, 18, 18, 15, 20, 31, 16
   31, 16, 27, 18, 15, 31, 23, 27, 20, 24, 16, 31, 23, 20, 31, 31
   18, 15, 27, 15, 24, 15, 18, 20, 24, 20, 23, 23, 15, 24, 27, 27
   15, 27, 18, 18, 27, 16, 16, 27, 16, 31, 18, 23, 20, 20, 16, 24
end
 rem room 11: the tower stair
4200 COLUPF = $66
   on build goto 4201 4202 4203 4204 4205 4206 4207 4208 4209 4210 4211 4212 4213 4214 4215 4216 4217 4218 4219 4220 4221 4222 4223 4224
4201 pfvline 15 7 9 on : return
4202 pfhline 17 2 21 on : return
4203 pfhline 21 2 26 on : return
4204 pfvline 24 1 3 on : return
4205 pfhline 17 8 23 on : return
4206 pfhline 10 8 17 on : return
4207 pfhline 25 2 29 on : return
4208 pfvline 12 7 9 on : return
4209 pfhline 22 2 25 on : return
4210 pfhline 26 8 29 on : return
4211 pfhline 10 2 14 on : return
4212 pfvline 26 1 3 on : return
4213 pfhline 24 8 27 on : return
4214 pfvline 7 7 9 on : return
4215 pfhline 16 2 23 on : return
4216 pfhline 6 8 11 on : return
4217 pfhline 4 8 11 on : return
4218 pfvline 10 7 9 on : return
4219 pfpixel 16 1 on : return
4220 pfpixel 6 7 on : return
4221 pfpixel 21 9 on : return
4222 pfpixel 2 3 on : return
4223 pfpixel 29 9 on : return
4224 pfpixel 24 9 on : return
4250 AUDF0 = tune11[j]
   return
   data tune11
   23, 23, 24, 27, 15, 16, 18, 20, 27, 16, 23, 16, 24, 20, 16, 15
   15, 31, 16, 24, 18, 31, 16, 15, 27, 31, 20, 23, 24, 23, 18, 27
   15, 23, 15, 31, 18, 18, 16, 15, 23, 24, 16, 27, 18, 31, 20, 20
   16, 16, 31, 31, 27, 16, 16, 18, 20, 27, 23, 20, 16, 23, 16, 15
end
 rem room 12: the throne room
4300 COLUPF = $FA
   on build goto 4301 4302 4303 4304 4305 4306 4307 4308 4309 4310 4311 4312 4313 4314 4315 4316 4317 4318 4319 4320 4321 4322 4323 4324
4301 pfhline 9 2 16 on : return
4302 pfhline 9 2 12 on : return
4303 pfvline 14 7 9 on : return
4304 pfhline 16 8 22 on : return
4305 pfhline 23 8 27 on : return
4306 pfhline 10 8 17 on : return
4307 pfvline 11 7 9 on : return
4308 pfhline 18 8 22 on : return
4309 pfvline 10 1 3 on : return
4310 pfhline 18 2 25 on : return
4311 pfhline 14 8 19 on : return
4312 pfhline 4 8 7 on : return
4313 pfvline 19 7 9 on : return
4314 pfvline 3 1 3 on : return
4315 pfvline 5 1 3 on : return
4316 pfvline 6 7 9 on : return
4317 pfvline 8 1 3 on : return
4318 pfhline 7 8 13 on : return
4319 pfpixel 7 1 on : return
4320 pfpixel 23 7 on : return
4321 pfpixel 8 9 on : return
4322 pfpixel 24 3 on : return
4323 pfpixel 18 1 on : return
4324 pfpixel 25 9 on : return
4350 AUDF0 = tune12[j]
   return
   data tune12
   27, 27, 20, 16, 23, 24, 15, 15, 31, 15, 15, 24, 15, 23, 15, 24
   31, 24, 18, 15, 15, 20, 15, 18, 16, 16, 27, 24, 18, 31, 31, 31
   18, 27, 15, 15, 24, 31, 23, 16, 24, 18, 27, 18, 18, 15, 23, 20
   16, 18, 16, 20, 31, 20, 20, 18, 15, 16, 18, 20, 18, 23, 15, 27
end
