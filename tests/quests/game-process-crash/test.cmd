click look
click crash
expect after
