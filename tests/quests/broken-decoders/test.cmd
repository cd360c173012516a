# The demo's sounds where FluidSynth's and libopenmpt's libraries are broken: the MIDI
# file and the module do not load, by the script or by the page, the sampled sound plays
# and the game goes on.
expect the hall
lua m = main.sound("sounds/waltz.mid") m:play() pln("midi " .. m.length .. ", playing " .. tostring(m.playing))
expect midi 0, playing false
lua t = main.sound("sounds/musicbox.mod") t:play() pln("module " .. t.length .. ", playing " .. tostring(t.playing))
expect module 0, playing false
lua b = main.sound("sounds/bell.wav") b:play() pln("bell " .. b.length .. ", playing " .. tostring(b.playing))
expect bell 1600, playing true
lua pln("<bgsound src='sounds/waltz.mid' loop=-1>") pln("<embed src='sounds/musicbox.mod'>") pln("still here")
tick 2
expect still here
