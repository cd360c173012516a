click roll
tick 2
click roll
restart
click roll
