"""Stand-in for the 店家資料 window, named in DUDIZIRIVO_SETUP_WINDOW: closes at once, unsaved."""
