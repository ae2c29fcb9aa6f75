"""The program's own folders and files: where they are, logs, safe writes, locks."""
