# A hook that opens a page of its own while the menu is shown ends the menu: that
# page is the game's from then on, so Enter answers and Esc shows the menu over it.
# The key hook:
menu
key F1
expect Hint page
enter look
expect You typed look
menu
expect-not Hint page
continue
expect Hint page
# The timer:
menu
lua chime = "strike"
tick
expect The clock strikes
enter look
expect You typed look
menu
continue
expect The clock strikes
# A gesture:
menu
gesture 100,100 140,101
expect Stroke page R
enter look
expect You typed look
# A dialog the key hook shows, the page opened after it returns:
menu
answer Alice
key F2
expect Hello Alice
enter look
expect You typed look
menu
expect-not Hello Alice
continue
expect Hello Alice

# A hook that only adds to the page writes below the intro; the menu stays, Enter is
# still the menu's, and the way back brings the game.
menu
lua chime = "ring"
tick
expect A bell rings
expect Продолжить игру
enter look
expect-not You typed look
continue
expect Hello Alice
expect-not A bell rings
# A link the hook added leads on; its location's page is the game's.
menu
lua chime = "ring"
tick
click hall
expect In the hall
enter look
expect You typed look
menu
continue
expect In the hall
