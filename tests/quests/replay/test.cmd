open next.pua
restart
click about:blankhall
answer Alice
click :who = input('Name', 'Your name?', 'nobody') pln('name: ' .. who)
key L
enter look
key Enter
fieldkey Up
field take lamp
fieldkey Up
field take lamp
gesture 100,100 120,100 140,101 140,120 140,140 180,141
gesture 5,5
menu
continue
