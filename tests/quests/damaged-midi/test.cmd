# A MIDI file whose last chunk lacks its pad byte, played by the page and by the script:
# each time it is a sound that did not load, and the game goes on.
expect the hall
lua s = main.sound("rmid-odd-chunk-without-pad.mid") s:play() pln("length " .. s.length .. ", playing " .. tostring(s.playing))
expect length 0, playing false
lua pln("<embed src='smf-track-cut-inside-an-event.mid'>") pln("still here")
tick 2
expect still here
