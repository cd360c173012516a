# Undo in script mode: the page field's submissions are moves, taken back and given back
# as the command line's are.
field look
field take lamp
expect parsed take lamp.
undo
expect parsed look.
expect-not take lamp
redo
expect parsed take lamp.
undo
field light lamp
redo
expect parsed light lamp.
expect-not take lamp
