"""Acts that go through the operating system's shell: opening a file in its viewer and printing it.
One module per act; each has a branch for Windows, macOS and Linux, and nothing else branches."""
