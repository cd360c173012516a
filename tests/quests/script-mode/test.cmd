# A file that is not a .pua quest runs as one script after digit spacing.
expect five, spaced
expect x is 10
expect [b=1 x]
expect t[2] is 2, 1.5x stays
