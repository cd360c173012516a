# Loading runs from line 0 past the labels down to the first endl.
expect first
expect second
expect third
expect-not fourth
# A move to a label runs on past the label lines below it as well.
lua cls()
click second
expect second
expect third
expect-not first
expect-not fourth
