"""`python -m dudizirivo receipts …` run as a process on a test's folders."""

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.host import fake_renderer
from tests.support.running_host import host_environment, run_host


def run_receipts(folders, *arguments, renderer=fake_renderer.STAND_IN):
    """The finished command; it renders with `renderer` (a module name, or None for the real one)."""
    environment = host_environment(folders)
    environment.pop(RENDERER_VARIABLE, None)
    if renderer:
        environment[RENDERER_VARIABLE] = renderer
    return run_host(environment, "receipts", *map(str, arguments))
