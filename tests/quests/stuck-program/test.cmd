# A program that never ends keeps the interpreter in C, where no hook reaches it.
expect ready
lua proc('wait')
lua pln('not reached')
