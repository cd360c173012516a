# Without a sound device the music room goes on in silence: the music reports its
# length, and it plays for as long as it would.
click hall
click music room
click :music('play')
expect Граммофон (вальс): играет, 0:00 из 0:30.
lua bell:play() local t = os.clock() while os.clock() - t < 0.2 do end
lua pln('moved on: ' .. tostring(gramophone.position >= 150) .. ', bell rings: ' .. tostring(bell.playing))
expect moved on: true, bell rings: true
lua local t = os.clock() while os.clock() - t < 1.6 do end
lua pln('bell rings: ' .. tostring(bell.playing) .. ', waltz plays: ' .. tostring(gramophone.playing))
expect bell rings: false, waltz plays: true
