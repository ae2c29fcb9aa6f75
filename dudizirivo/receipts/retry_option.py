"""How the shop asks for the failed jobs to be rendered again; named here, apart from the command
line, so that the receipt worker can say it without loading the whole command line."""

RETRY_FAILED_OPTION = "--retry-failed"
RETRY_FAILED_COMMAND = f"python -m dudizirivo {RETRY_FAILED_OPTION}"
