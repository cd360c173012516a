expect loaded
frobnicate the door
tick many
dump everything
