from tests.shell.fake_opener import fake_opener  # noqa: F401  (fixture)
from tests.support.cups import default_printer, no_default_printer  # noqa: F401  (fixtures)
from tests.support.desktop import desktop, viewer  # noqa: F401  (fixtures)
