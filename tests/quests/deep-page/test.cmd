# A page 150,000 elements deep prints whole, as text and as HTML.
expect at the bottomup
text
dump
click up
expect came up
