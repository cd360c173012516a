click read
click read
