"""Importing the module again in the same interpreter: a module built completely is handed out as it
is, with whatever was rebound in it; one whose start-up failed is built afresh by the next import."""

from tests.support.window_process import run_in_child


def _import_twice_after(first_import):
    import importlib
    import sys

    import pelicanworks_model

    builds = []
    real_init = pelicanworks_model.Customtkinter_Model.__init__

    def counting_init(self, *args, **kwargs):
        builds.append(1)
        real_init(self, *args, **kwargs)

    pelicanworks_model.Customtkinter_Model.__init__ = counting_init
    first = None
    if first_import == "fails":
        sys.modules["pelicanworks_model"] = None
        try:
            import model.GUI  # noqa: F401
        except ModuleNotFoundError:
            pass
        sys.modules["pelicanworks_model"] = pelicanworks_model
    else:
        import model.GUI as first

        first.rebound = "kept"
        del sys.modules["model.GUI"]
    second = importlib.import_module("model.GUI")
    reloaded = importlib.reload(second)
    names = [name for name in vars(second) if not name.startswith("__") and name != "rebound"]
    return {
        "same module": second is first,
        "reloaded is the same": reloaded is second,
        "builds": len(builds),
        "rebound kept": getattr(second, "rebound", None) == "kept",
        "classes from this build": second.Entry_Table.__bases__ == (second.customtkinter_model.Entry_Table,),
        "ends with GUI": names[-3:] == ["Entry_Table", "Parameters", "GUI"],
    }


def test_a_module_imported_again_is_the_one_built_before():
    assert run_in_child(_import_twice_after, "succeeds") == {
        "same module": True,
        "reloaded is the same": True,
        "builds": 1,
        "rebound kept": True,
        "classes from this build": True,
        "ends with GUI": True,
    }


def test_a_failed_start_up_is_built_in_full_by_the_next_import():
    assert run_in_child(_import_twice_after, "fails") == {
        "same module": False,
        "reloaded is the same": True,
        "builds": 1,
        "rebound kept": False,
        "classes from this build": True,
        "ends with GUI": True,
    }
