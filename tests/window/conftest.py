import pytest

from dudizirivo.files.folders import LOG_DIR_VARIABLE


@pytest.fixture(autouse=True)
def error_log_folder(tmp_path, monkeypatch):
    """The window of each test logs its errors into the test's own folder, never the user's.

    The spawned window process inherits the variable; the log file only appears once an
    error has been logged.
    """
    folder = tmp_path / "log"
    monkeypatch.setenv(LOG_DIR_VARIABLE, str(folder))
    return folder
