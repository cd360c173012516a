# A device, a pipe and a file over 256 MB are no quest text: each include is refused
# with its own message and the quest plays on.
expect still playing
# Opened as a quest or a save, a pipe loads nothing and waits for no writer.
open pipe.pua
open pipe.sav
expect-not still playing
