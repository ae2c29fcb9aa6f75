"""Stand-in for the 店家資料 window, named in DUDIZIRIVO_SETUP_WINDOW: closes at once, unsaved."""


def close_unsaved() -> int:
    return 0


STAND_IN = f"{__name__}:{close_unsaved.__name__}"
