# The lines above the first endl ran when the quest was loaded.
expect Above any label
expect Start location
# Script lines are bytes in the quest code page.
expect Привет
expect-not Next location
click next
expect Next location
