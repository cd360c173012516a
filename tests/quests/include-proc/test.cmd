# include with a backslash in the name finds sub/other.pua; proc runs its location.
expect main start
expect from the other file
# A link to a label of the included file, then one of the main file again.
click cellar
expect in the cellar of the other file
click home
expect back home
# proc of a main-file label after an included one: the quest text is the main file again.
lua cls() proc("elsewhere") proc("home")
expect from the other file
expect back home
