"""``python -m dudizirivo`` and the ``dudizirivo`` console script."""


def main() -> int:
    # Spawned worker processes import the main module again; importing the host only here keeps
    # the window toolkit out of them.
    from dudizirivo.command_line import parse_arguments
    from dudizirivo.host import run

    return run(retry_failed=parse_arguments().retry_failed)


if __name__ == "__main__":
    raise SystemExit(main())
