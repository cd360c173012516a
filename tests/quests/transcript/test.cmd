# The transcript of these actions is transcript.txt.expected: the key F2 changes
# nothing and is left out, the tick's text goes on from the hall's last line.
key F1
key F2
enter привет
click hall
click :pln('Вы осматриваетесь.')
tick
tick
click entrance

expect Снова у входа.
