"""Tk's own dialogs in Traditional Chinese: the message boxes, the open and save file dialogs, the
folder chooser and the background-error box, in every Tk interpreter of the program.

On X11 Tk draws these dialogs with its own Tcl code, which looks every word up with msgcat; Tk ships a
Simplified Chinese catalogue but none for Taiwan, so the words are set here under the locale zh_tw.
On Windows and macOS Tk shows the system's native dialogs, in the system's language; the catalogue
is set there too and does no harm.
"""

from .dialog_look import darken_dialogs

DIALOG_LOCALE = "zh_tw"
# Tk's dialogs look their words up from procedures in ::tk and its child namespaces.
TK_NAMESPACE = "::tk"

# Tk's message ids, exactly as its library scripts ask for them (msgbox.tcl, tkfbox.tcl,
# choosedir.tcl, bgerror.tcl). "&" marks the letter a dialog underlines and Alt with that letter
# presses: the letters stay Tk's, after the words in brackets as Windows writes them in Taiwan, so
# that the keys go on working.
TK_DIALOG_WORDS = {
    # msgbox.tcl: the buttons of tk_messageBox.
    "&OK": "確定(&O)",
    "&Cancel": "取消(&C)",
    "&Yes": "是(&Y)",
    "&No": "否(&N)",
    "&Abort": "中止(&A)",
    "&Retry": "重試(&R)",
    "&Ignore": "略過(&I)",
    # tkfbox.tcl: the open and save dialogs.
    "Open": "開啟",
    "Save As": "另存新檔",
    "&Directory:": "資料夾(&D)：",
    "File &name:": "檔案名稱(&N)：",
    "File &names:": "檔案名稱(&N)：",
    "Files of &type:": "檔案類型(&T)：",
    "Show &Hidden Files and Directories": "顯示隱藏的檔案和資料夾(&H)",
    "&Open": "開啟(&O)",
    "&Save": "儲存(&S)",
    # A path goes on a line of its own: Tk wraps a long one anywhere.
    'File "%1$s"  does not exist.': "找不到這個檔案：\n%1$s",
    'Directory "%1$s" does not exist.': "找不到這個資料夾：\n%1$s",
    'Cannot change to the directory "%1$s".\nPermission denied.': "沒有權限開啟這個資料夾：\n%1$s",
    'Invalid file name "%1$s".': "檔案名稱不正確：\n%1$s",
    'File "%1$s" already exists.\nDo you want to overwrite it?': "這個檔案已經存在：\n%1$s\n要覆蓋它嗎？",
    # choosedir.tcl: the folder chooser (tkfbox.tcl draws it).
    "Choose Directory": "選擇資料夾",
    "&Selection:": "選取(&S)：",
    "Show &Hidden Directories": "顯示隱藏的資料夾(&H)",
    # bgerror.tcl: an error in a Tcl script run in the background.
    "Application Error": "程式錯誤",
    "Error: %1$s": "錯誤：%1$s",
    "OK": "確定",
    "Skip Messages": "略過其他訊息",
    "Details >>": "詳細資料 >>",
    "Save To Log": "儲存到記錄檔",
    "Select Log File": "選擇記錄檔",
    "Log Files": "記錄檔",
    "Text Files": "文字檔",
    "All Files": "所有檔案",
}


def install_dialog_language(window) -> None:
    """Gives the Tk interpreter of `window` (any widget) the Traditional Chinese words and, on
    X11, the dark look for its dialogs. Call once per interpreter, after its first window."""
    interpreter = window.tk
    for english, chinese in TK_DIALOG_WORDS.items():
        # mcset keeps the words for the namespace it is called in: the one the dialogs search.
        interpreter.call("namespace", "eval", TK_NAMESPACE, ("::msgcat::mcset", DIALOG_LOCALE, english, chinese))
    interpreter.call("::msgcat::mclocale", DIALOG_LOCALE)
    if interpreter.call("tk", "windowingsystem") == "x11":
        darken_dialogs(window)
