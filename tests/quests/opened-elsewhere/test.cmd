# The quest in B names its include, module, sound and saves relative to its folder.
# Started in A, it is opened from there in every way a player opens a quest, and each
# time finds its files in B.
expect In A.
# The open dialog (Ctrl+O).
answer ../B/quest.pua
open
expect Opened B: bell true, the module of B.
click room
expect In the room of B.
# A file dropped on the window.
open ../A/quest.pua
expect In A.
open ../B/quest.pua
expect Opened B: bell true, the module of B.
# The intro page's open link.
open ../A/quest.pua
menu
answer ../B/quest.pua
click $SYSTEM_Открыть_квест
expect Opened B: bell true, the module of B.
click room
expect In the room of B.
# A save is written beside the quest, and one restored elsewhere brings the quest back
# with its folder.
lua assert(save.save("slot"))
lua pln(io.open("../B/slot.sav") and "Saved in B." or "Saved elsewhere.")
expect Saved in B.
lua assert(save.save("../C/game"))
open ../A/quest.pua
open ../C/game.sav
lua pln("Restored: bell " .. tostring(main.sound("bell.wav").length > 0) .. ", " .. require("helper").name .. ".")
expect Restored: bell true, the module of B.
