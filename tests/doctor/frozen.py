"""Services that froze: a Unix socket that takes every connection and never answers, and a session
bus that lets a client in (the greeting and authentication) and then never answers its first call."""

import contextlib
import socket
import threading
from pathlib import Path

BACKLOG = 16
# The bus's answer to AUTH: OK and a 32-digit hexadecimal server id.
AUTH_OK = b"OK " + b"0" * 32 + b"\r\n"
BEGIN = b"BEGIN\r\n"


@contextlib.contextmanager
def silent_socket(path: Path):
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(str(path))
    listener.listen(BACKLOG)
    try:
        yield path
    finally:
        listener.close()


@contextlib.contextmanager
def bus_that_freezes_after_greeting(path: Path):
    """Yields the bus's D-Bus address."""
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(str(path))
    listener.listen(BACKLOG)
    clients: list[socket.socket] = []

    def let_in():
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return  # the listener was shut
            clients.append(client)
            greeting = b""
            while BEGIN not in greeting:
                received = client.recv(1024)
                if not received:
                    break
                greeting += received
                if b"AUTH " in received:
                    client.sendall(AUTH_OK)

    threading.Thread(target=let_in, name="frozen-bus", daemon=True).start()
    try:
        yield f"unix:path={path}"
    finally:
        listener.shutdown(socket.SHUT_RDWR)
        listener.close()
        for client in clients:
            client.close()
