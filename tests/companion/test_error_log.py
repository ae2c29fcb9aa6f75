import os

from dudizirivo.files.folders import LOG_DIR_VARIABLE
from pelicanworks_model.error_log import LOG_FILE_NAME as LOG_FILE
from tests.support.window_process import run_in_child


def failing_refresh():
    raise ZeroDivisionError("總額 broke")


def logging_case(log_dir):
    os.environ[LOG_DIR_VARIABLE] = str(log_dir)
    import logging

    from pelicanworks_model import Try_Except_Model

    wrapped = Try_Except_Model().try_except_log(failing_refresh)
    results = [wrapped(), wrapped()]
    logger = logging.getLogger("dudizirivo.errors")
    return {
        "results": results,
        "name": wrapped.__name__,
        "handlers": len(logger.handlers),
        "root_handlers": len(logging.getLogger().handlers),
    }


def test_an_error_is_logged_with_its_traceback_and_goes_no_further(tmp_path):
    log_dir = tmp_path / "logs" / "dudizirivo"
    outcome = run_in_child(logging_case, log_dir)
    assert outcome == {"results": [None, None], "name": "failing_refresh", "handlers": 1, "root_handlers": 0}
    text = (log_dir / LOG_FILE).read_text(encoding="utf-8")
    assert text.count("Traceback (most recent call last)") == 2
    assert "in failing_refresh" in text
    assert "ZeroDivisionError: 總額 broke" in text


def quiet_case(log_dir):
    os.environ[LOG_DIR_VARIABLE] = str(log_dir)
    from pelicanworks_model import Try_Except_Model

    calls = []
    wrapped = Try_Except_Model().try_except_log(lambda: calls.append("ran") or "result")
    return wrapped(), calls


def test_a_function_without_error_just_runs(tmp_path):
    assert run_in_child(quiet_case, tmp_path) == ("result", ["ran"])
    assert not (tmp_path / LOG_FILE).exists()


def unwritable_case(log_dir):
    os.environ[LOG_DIR_VARIABLE] = str(log_dir)
    import io
    import sys

    from pelicanworks_model import Try_Except_Model

    sys.stderr = io.StringIO()
    result = Try_Except_Model().try_except_log(failing_refresh)()
    return result, sys.stderr.getvalue()


def test_without_a_writable_log_folder_the_error_goes_to_stderr(tmp_path):
    blocker = tmp_path / "not_a_folder"
    blocker.write_text("a file where the log folder should be")
    result, stderr = run_in_child(unwritable_case, blocker / "logs")
    assert result is None
    assert "log file errors.log unavailable" in stderr
    assert "ZeroDivisionError: 總額 broke" in stderr
