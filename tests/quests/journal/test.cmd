# Every kind of input a journal keeps, and what the game reads besides.
click look
tick 2
answer Alice
click ask
expect name Alice
click keep
click look
click look
click back
key F1
enter hello
gesture 10,10 60,10
click run
expect ran
click look
tick 1
