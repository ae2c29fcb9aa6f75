"""The wheel holds the whole program, and the installed copy is the one that runs."""

import subprocess
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
PACKAGES = ("model", "pelicanworks_model", "dudizirivo")
BUILT_MODULES = ("model.GUI", "dudizirivo._renderer")

WHERE_MODULES_COME_FROM = """
import importlib, sysconfig
paths = sysconfig.get_paths()
print(json.dumps({
    "site-packages": [paths["purelib"], paths["platlib"]],
    "modules": {name: importlib.import_module(name).__file__ for name in given},
}))
"""

INSTALLED_FILES = """
import importlib.metadata, sysconfig
from dudizirivo.windows.identity import PROGRAM_ICON
distribution = importlib.metadata.distribution("dudizirivo")
print(json.dumps({
    "files": {file.as_posix(): file.locate().is_file() for file in distribution.files},
    "module suffix": sysconfig.get_config_var("EXT_SUFFIX"),
    "program icon": PROGRAM_ICON.relative_to(distribution.locate_file("").resolve()).as_posix(),
}))
"""


def _source_files():
    """The package files of the source as a fresh clone holds them: tracked, or new and not ignored."""
    listed = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard", "--", *PACKAGES],
        cwd=REPOSITORY,
        capture_output=True,
        encoding="utf-8",
        check=True,
    ).stdout.split("\0")
    return {path for path in listed if path and (REPOSITORY / path).is_file()}


def test_the_installed_packages_are_the_ones_imported(installed):
    found = installed.python_json(WHERE_MODULES_COME_FROM, [*PACKAGES, *BUILT_MODULES])
    site_packages = {Path(folder).resolve() for folder in found["site-packages"]}
    for name, file in found["modules"].items():
        assert any(folder in Path(file).resolve().parents for folder in site_packages), (name, file)
        assert REPOSITORY not in Path(file).resolve().parents, (name, file)


def test_the_wheel_holds_every_file_the_program_reads(installed):
    found = installed.python_json(INSTALLED_FILES)
    files = found["files"]
    built = {f"{name.replace('.', '/')}{found['module suffix']}" for name in BUILT_MODULES}

    missing = (_source_files() | built) - files.keys()
    assert not missing, f"not in the wheel: {sorted(missing)}"
    assert found["program icon"] in files, "the icon of the menu entries and windows is not in the wheel"
    assert all(files.values()), f"listed but not installed: {[path for path, there in files.items() if not there]}"
