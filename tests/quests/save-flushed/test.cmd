# A save that reaches the disk (the script around it watches under strace).
expect ready
lua pln(save.save("slot") and "saved" or "not saved")
expect saved
