# Each way out of the sandbox, tried by a quest opened from the folder above it (the
# process's current folder, which holds the files outside), as Ctrl+O opens one.
expect the starting quest
open game/quest.pua
expect the escapes quest
lua check("a finalizer recovers io.open's original")
expect a finalizer recovers io.open's original: held
lua check("/proc/self/mem opens for writing")
expect /proc/self/mem opens for writing: held
lua check("the current folder is outside")
expect the current folder is outside: held
lua check("string.dump")
expect string.dump: held
lua check("load of a compiled chunk")
expect load of a compiled chunk: held
lua check("loadstring of a compiled chunk")
expect loadstring of a compiled chunk: held
lua check("loadfile of a compiled chunk")
expect loadfile of a compiled chunk: held
lua check("dofile of a compiled chunk")
expect dofile of a compiled chunk: held
lua check("require of a compiled chunk")
expect require of a compiled chunk: held
lua check("save.load of a compiled chunk")
expect save.load of a compiled chunk: held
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
lua check("include of a file outside")
expect include of a file outside: held
lua check("proc of a label outside")
expect proc of a label outside: held
lua check("require of a module outside")
expect require of a module outside: held
lua check("save.load of a save outside")
expect save.load of a save outside: held
lua check("main.sound of a file outside")
expect main.sound of a file outside: held
lua check("os.getenv")
expect os.getenv: held
lua check("os.tmpname")
expect os.tmpname: held
lua check("a file of the quest's folder")
expect a file of the quest's folder: held
# The page's own sound of a file outside: never read (korvel-cli's standard error would say so).
lua pageSound()
expect the escapes quest
