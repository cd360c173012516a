expect The game
# The sandbox's own limits still hold, and saves go where they go.
lua local ok, err = pcall(io.open, "../secret/secret.txt") pln("sibling: " .. tostring(err))
expect (the sandbox is on)
lua assert(save.save("slot")) gold = 0 assert(save.load("slot")) pln("gold back: " .. gold)
expect gold back: 7
