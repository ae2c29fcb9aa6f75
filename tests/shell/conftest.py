from tests.support.cups import default_printer, no_default_printer  # noqa: F401  (fixtures)
