click vault
expect In the vault
# The second save replaces the first.
lua gold = 41 assert(save.save("slot1")) gold = 42
lua local ok, err = save.save("slot1") pln(ok and "saved" or ("save failed: " .. tostring(err)))
expect saved
lua pln(io.open("slot1.sav.tmp") and "temporary left" or "no temporary")
expect no temporary
lua pln(save.exists("slot1") and "slot1 exists" or "slot1 missing")
expect slot1 exists
# Failures are answers, not errors; nothing is written.
lua local ok, err = save.save("no-such-folder/slot") pln(ok and "saved anyway" or "refused: " .. err)
expect refused: no-such-folder/slot.sav: No such file or directory
lua local ok, err = save.save("game.pua") pln(ok and "saved anyway" or "refused .pua")
expect refused .pua

# Opening the save loads its quest (its first lines run, then the save) and restores
# the game at its location, with the command line shown as in any quest.
open slot1.sav
expect In the vault
expect-commandline visible
lua proc("verify")
expect restored ok
# The menu and the way back work in the restored game.
menu
expect-not In the vault
continue
expect In the vault
click hall
expect In the hall

# save.load runs a save in the game that is running.
lua gold = 0 pln(save.load("slot1") and ("loaded " .. gold) or "load failed")
expect loaded 42
lua local ok, err = save.load("missing") pln(ok and "loaded?" or "no such save")
expect no such save
