# Opened as Ctrl+O would open it, the demo runs in the folder of the quest before it:
# its included cellar and its save are still found beside it.
open ../demo.pua
expect Вы стоите у ворот старой усадьбы
click hall
click cellar
expect На полке у лестницы нащупывается старая керосиновая лампа.
click :save_game()
lua pln(io.open("../demo.sav") and "saved beside the quest" or "not beside the quest")
expect saved beside the quest
