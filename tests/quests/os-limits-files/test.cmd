expect The game
lua pln("own folder: " .. try_read("kept.txt"))
expect own folder: read kept
lua pln("sibling: " .. try_read("../secret/secret.txt"))
expect sibling: refused: ../secret/secret.txt: Permission denied
lua pln("system: " .. try_read("/etc/passwd"))
expect system: refused: /etc/passwd: Permission denied
lua pln("save folder: " .. try_write("written.txt") .. ", " .. try_read("written.txt"))
expect save folder: written, read written
lua pln("outside: " .. try_write("../outside.txt"))
expect outside: refused: ../outside.txt: Permission denied
# Saves go to the game's folder as ever.
lua assert(save.save("slot")) gold = 0 assert(save.load("slot")) pln("gold back: " .. gold)
expect gold back: 7
