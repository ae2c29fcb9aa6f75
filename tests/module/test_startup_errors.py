"""A failing start-up step fails ``import model.GUI`` with that step's own exception."""

import pytest

from tests.support.window_process import run_in_window_process


def _import_with(companion, customtkinter_stub):
    import sys
    import types

    if customtkinter_stub:
        # A toolkit that does not load Pillow: the module must import PIL.Image itself.
        sys.modules["customtkinter"] = types.ModuleType("customtkinter")
    if companion is None:
        sys.modules["pelicanworks_model"] = None
    else:
        stub = types.ModuleType("pelicanworks_model")
        if companion == "constructor raises":

            class Customtkinter_Model:
                def __init__(self):
                    raise ValueError("x")

            stub.Customtkinter_Model = Customtkinter_Model
        sys.modules["pelicanworks_model"] = stub
    try:
        import model.GUI  # noqa: F401
    except Exception as error:
        return type(error), str(error), error.__cause__, "PIL.Image" in sys.modules
    return None


@pytest.mark.parametrize(
    "companion, customtkinter_stub, error, message",
    [
        ("constructor raises", False, ValueError, "x"),
        ("constructor raises", True, ValueError, "x"),
        ("no Customtkinter_Model", False, AttributeError, "has no attribute 'Customtkinter_Model'"),
        (None, False, ModuleNotFoundError, "import of pelicanworks_model halted"),
    ],
    ids=["companion raises", "toolkit without Pillow", "companion lacks a class", "companion missing"],
)
def test_import_fails_with_the_original_exception(companion, customtkinter_stub, error, message):
    raised, text, cause, image_loaded = run_in_window_process(_import_with, companion, customtkinter_stub)
    assert raised is error
    assert message in text
    assert cause is None, "the real error is the exception itself, not the cause of another"
    assert image_loaded
