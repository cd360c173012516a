# The menu shows the intro page over the game; continue brings the game back.
menu
expect-not game page
continue
expect game page
# An input box returns the queued answer, or its default without one.
answer Alice
click :who = input('Name', 'Your name?', 'nobody') pln('name: ' .. who)
expect name: Alice
lua who = input('Name', 'Your name?', 'nobody') pln('then: ' .. who)
expect then: nobody
# Ticks happen only when asked for.
tick 3
get ticks
lua pln("ticks: " .. ticks)
expect ticks: 3
# Restart loads the quest again: a fresh interpreter.
restart
lua pln("after restart: " .. ticks)
expect after restart: 0
# A file that cannot be read reaches the error box.
open .
