"""``python -m dudizirivo`` and the ``dudizirivo`` console script."""


def main() -> int:
    from dudizirivo.command_line import main as run_command_line

    return run_command_line()


if __name__ == "__main__":
    raise SystemExit(main())
