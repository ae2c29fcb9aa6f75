"""The desktop's notification service, asked the way the program's notifications reach it:
org.freedesktop.Notifications on the session bus on Linux (jeepney), desktop-notifier's toasts on
Windows and notification centre on macOS. Nothing is shown; every call has a time limit."""

import asyncio
import sys

from .findings import Finding, by_platform, missing, present

NOTIFICATIONS_TITLE = "通知服務"
GOES_ON = "（沒有通知也能輸出收據，只是看不到每張收據的通知。）"
SERVICE_UNKNOWN = "org.freedesktop.DBus.Error.ServiceUnknown"

NO_BUS_FIX = (
    "請在桌面裡開啟的終端機執行；如果桌面裡也是這樣，請安裝 dbus-user-session（sudo apt install "
    "dbus-user-session）後重新登入。" + GOES_ON
)
NO_SERVER_FIX = (
    "請使用有通知功能的桌面（GNOME、KDE、Xfce 都有），或安裝通知程式，例如 sudo apt install dunst。" + GOES_ON
)
NO_ANSWER_FIX = "請登出桌面再登入，然後再試一次。" + GOES_ON
NOTIFIER_MISSING_FIX = "請安裝通知元件：pip install desktop-notifier" + GOES_ON
NOT_ALLOWED_FIX = by_platform(
    windows="請到「設定 → 系統 → 通知」開啟通知，並允許 Python 傳送通知。" + GOES_ON,
    macos="請到「系統設定 → 通知」允許 Python 傳送通知。" + GOES_ON,
    linux="",
)
NO_CENTRE = by_platform(
    windows="這個版本的 Windows 沒有快顯通知（需要 Windows 10 以上）。",
    macos="macOS 的通知中心只接受 App 套件裡的程式，這個 Python 不在 App 套件中。",
    linux="",
)


def check_notifications() -> Finding:
    if sys.platform in ("win32", "darwin"):
        return _check_notifier()
    return _check_session_bus()


def _check_session_bus() -> Finding:
    from jeepney import new_method_call
    from jeepney.io.blocking import open_dbus_connection
    from jeepney.wrappers import DBusErrorResponse, unwrap_msg

    from ..notifications.linux_dbus import CALL_TIMEOUT_S, SERVICE

    try:
        connection = open_dbus_connection(bus="SESSION", auth_timeout=CALL_TIMEOUT_S)
    except KeyError:
        return missing("找不到桌面的工作階段匯流排（D-Bus）：DBUS_SESSION_BUS_ADDRESS 沒有設定。", NO_BUS_FIX)
    except TimeoutError:
        return missing(f"桌面的工作階段匯流排（D-Bus）在 {CALL_TIMEOUT_S:g} 秒內沒有回應。", NO_ANSWER_FIX)
    except (OSError, ValueError) as error:
        return missing(f"連不上桌面的工作階段匯流排（D-Bus）：{error}。", NO_BUS_FIX)
    with connection:
        asking = new_method_call(SERVICE, "GetServerInformation")
        try:
            name, _vendor, version, _protocol_version = unwrap_msg(
                connection.send_and_get_reply(asking, timeout=CALL_TIMEOUT_S)
            )
        except DBusErrorResponse as error:
            if error.name == SERVICE_UNKNOWN:
                return missing("桌面沒有通知服務。", NO_SERVER_FIX)
            return missing(f"通知服務回報錯誤：{error}。", NO_ANSWER_FIX)
        except TimeoutError:
            return missing(f"通知服務在 {CALL_TIMEOUT_S:g} 秒內沒有回應。", NO_ANSWER_FIX)
        except OSError as error:
            return missing(f"與通知服務的連線中斷：{error}。", NO_ANSWER_FIX)
    return present(f"{name} {version}。")


def _check_notifier() -> Finding:
    from ..files.folders import APP_NAME
    from ..notifications.desktop_notifier_service import CALL_TIMEOUT_S

    async def ask():
        from desktop_notifier import DesktopNotifier

        notifier = DesktopNotifier(app_name=APP_NAME)
        # desktop-notifier falls back to a stand-in without any capability where the platform's
        # service cannot be used; that stand-in also claims to be allowed.
        if not await notifier.get_capabilities():
            return None
        return await notifier.has_authorisation()

    try:
        allowed = asyncio.run(asyncio.wait_for(ask(), CALL_TIMEOUT_S))
    except ImportError as error:
        return missing(f"缺少通知元件 desktop-notifier（{error}）。", NOTIFIER_MISSING_FIX)
    except TimeoutError:
        return missing(f"通知服務在 {CALL_TIMEOUT_S:g} 秒內沒有回應。", NOT_ALLOWED_FIX)
    except Exception as error:
        # Whatever the platform's service raised: the shop is told, and the other checks go on.
        return missing(f"通知服務無法使用（{error!r}）。", NOT_ALLOWED_FIX)
    if allowed is None:
        return missing(NO_CENTRE, GOES_ON)
    if not allowed:
        return missing("系統設定不允許 Python 傳送通知。", NOT_ALLOWED_FIX)
    return present("可以傳送通知。")
