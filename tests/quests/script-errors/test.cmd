expect loaded
frobnicate the door
tick many
dump everything
key Alt
gesture 10,10 20
