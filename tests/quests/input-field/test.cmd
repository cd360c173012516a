expect welcome
# The command line's Enter in script mode: echo and parse, no new field.
enter Æóê
expect >Æóê
expect parsed Æóê.
field look
expect-not welcome
expect >look
expect parsed look.
# The Tab that moved the focus into the new field came back as a key release.
lua pln("key " .. string.byte(previous_key) .. ", input " .. inputtext)
expect key 9, input look
# Up and Down walk the field's history; Enter submits what they left.
field take lamp
fieldkey Up
fieldkey Up
fieldkey Down
fieldkey Down
fieldkey Enter
expect parsed look.
expect-not lamp
# An empty field counts as a text of its own.
field
expect parsed .
# The last page: the style line, the echo, the answer and one new field.
field the end
