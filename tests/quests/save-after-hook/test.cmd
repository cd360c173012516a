# Started with a save: its location, and below it what the after-hook writes after
# every move.
expect In the cellar
expect Moves: 3
# Opened while the game runs, as Ctrl+O or a drop opens it:
click gate
expect Moves: 4
open kept.sav
expect In the cellar
expect Moves: 3
expect-not At the gate
