# Enter in the command line: an earlier entry wins over another letter case.
enter look
expect you typed [look]
enter LOOK
expect-not you typed [LOOK]
enter ñåâåğ
enter ÑÅÂÅĞ
expect you typed [ñåâåğ]
expect-not ÑÅÂÅĞ
enter ¸ëêà
enter ¨ËÊÀ
expect-not ¨ËÊÀ
enter
expect you typed []
# Nothing while the menu page is shown.
menu
enter north
continue
expect-not north
# Key releases: the code as a character; Enter outside the field runs no hook.
key A
key f1
key Num0
key 07
key Enter
lua pln('keys ' .. log)
expect keys [65][112][96][7]
# Gestures: right, down, right; a click gives the empty string.
gesture 100,100 140,101 140,140 180,141
expect gesture [RDR]
gesture 100,100 129,129 130,129
expect gesture [R]
gesture 5,5
expect gesture []
