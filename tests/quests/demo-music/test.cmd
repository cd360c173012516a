# The demo's music room: the controls change what the room reports of its music.
click hall
click music room
expect Граммофон (вальс): молчит. Громкость 80%, скорость 100%.
click :music('play')
expect Граммофон (вальс): играет, 0:00 из 0:30.
click :music('louder')
click :music('faster')
expect Громкость 100%, скорость 125%.
click :music('pause')
expect на паузе
click :music('pause')
click :music('play')
expect-not на паузе
click :music('softer')
click :music('softer')
expect Громкость 60%
click :music('switch')
expect Шкатулка (колыбельная): играет, 0:00 из 0:15.
click :bell:play() redraw()
lua pln('bell: ' .. tostring(bell.playing) .. ' ' .. bell.length .. ' ' .. clock.length)
expect bell: true 1600 60
click :music('stop')
expect Шкатулка (колыбельная): молчит.
