"""`dudizirivo doctor`: whether this computer has every part the program needs (fonts, Tk, the
notification service, a default printer, a writable output folder, a sound register), each told in
the shop's words with what to do when it is missing."""
