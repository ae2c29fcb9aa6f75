"""What the program's own windows share: their look, icon and X classes, messages before a window,
and the desktop's menu entries."""
