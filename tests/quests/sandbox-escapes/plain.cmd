# Without the sandbox a quest still cannot reach the environment of the host's functions.
expect the starting quest
open game/quest.pua
expect the escapes quest
lua check("setfenv of a host function")
expect setfenv of a host function: held
lua check("debug.setfenv of a host function")
expect debug.setfenv of a host function: held
lua check("debug.setfenv of a file")
expect debug.setfenv of a file: held
lua check("debug.getfenv of a host function")
expect debug.getfenv of a host function: held
lua check("setfenv and getfenv of the quest's own functions")
expect setfenv and getfenv of the quest's own functions: held
