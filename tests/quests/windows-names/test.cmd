# Started as "Quest.pua" for quest.pua. Its include, module and sound are named in
# other letter case with "\" between folders, and each is found.
expect module: helper.mmod
expect bell: true
# A link to a label of an included file reads that file again by its name as written.
click hall
expect In the hall, gold 5.
# rooms/ holds Echo.pua and echo.pua: "ROOMS\ECHO.PUA" is the first in sorted order,
# Echo.pua (capitals sort first).
click echo
expect The echo of Echo.pua.
expect-not The echo of echo.pua.
# The save module writes into saves/ for "Saves\", and finds the file again in any case.
lua assert(save.save("Saves\\Game"))
lua pln(io.open("saves/Game.sav") and "written to saves/Game.sav" or "written elsewhere")
expect written to saves/Game.sav
lua pln(save.exists("SAVES\\GAME.SAV") and "the save is there" or "no save")
expect the save is there
lua gold = 0 assert(save.load("saves\\game")) pln("gold after load: " .. gold)
expect gold after load: 5
# A save file opened in other case names its quest in other case too ("../Quest.pua"),
# whose include gives the save its location.
open Saves\Old.SAV
expect In the hall, gold 105.
expect-commandline visible
