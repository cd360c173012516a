# A line break in a command's text is written as %0A after the command word's "%".
click% :-- ring the bell%0Apln("rung")
expect rung
