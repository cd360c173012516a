# In a quest file the same line is not spaced: Lua refuses the number.
expect malformed number near '5then'
expect-not five
