import shutil

import pytest


@pytest.fixture(scope="session")
def renderer():
    try:
        from dudizirivo import _renderer
    except ImportError as error:
        pytest.skip(f"dudizirivo._renderer is not built ({error}); run `cmake --build build`")
    return _renderer


@pytest.fixture(scope="session", autouse=True)
def poppler_tools():
    missing = [tool for tool in ("pdftotext", "pdffonts") if shutil.which(tool) is None]
    if missing:
        pytest.skip(f"poppler-utils is not installed (missing {', '.join(missing)})")
