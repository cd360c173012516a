expect The game
# The shell never starts, so ran.txt is never written (the case checks it is absent).
lua pln("execute: " .. tostring(test_os_execute("echo ran > ran.txt")))
expect execute: 
expect-not execute: 0
lua local f, err = test_io_popen("printf x%sy 42") pln("popen: " .. (f and ("[" .. f:read("*a") .. "]") or tostring(err)))
expect popen: 
# The output would be x42y.
expect-not x42y
lua pln("socket: " .. test_connect(9))
expect socket: socket: Operation not permitted
