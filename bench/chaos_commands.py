"""The `dudizirivo receipts` commands that bench/chaos.py runs beside the program (void, backup,
export, list), some of the voids killed half-way, and what each outcome obliges: a command that
said done must have done it, one that refused must have changed nothing, and none may crash or
hang. A killed one may leave either."""

from __future__ import annotations

import contextlib
import dataclasses
import json
import os
import sqlite3
import subprocess
import time
from pathlib import Path

from tests.support.process_tree import kill_tree
from tests.support.running_host import HOST_COMMAND, REPOSITORY

DONE, REFUSED = 0, 1
# Longer than the register's busy timeout (10 s) with a render and a slow disk on top.
HANG_S = 60.0
CRASH_MARK = "Traceback (most recent call last)"


@dataclasses.dataclass
class Command:
    kind: str
    arguments: list[str]
    process: subprocess.Popen
    output: Path
    started: float
    kill_at: float | None = None
    number: str | None = None
    reason: str | None = None
    target: Path | None = None
    target_before: tuple | None = None
    killed: bool = False
    exit_code: int | None = None

    @property
    def said_done(self) -> bool:
        return not self.killed and self.exit_code == DONE

    def text(self, stream: str) -> str:
        return (self.output / f"{stream}.txt").read_text(encoding="utf-8", errors="replace")

    def __str__(self) -> str:
        return f"`receipts {' '.join(self.arguments)}`"


class Commands:
    def __init__(self, environment: dict, root: Path):
        self._environment, self._root = environment, root
        self.backups, self.exports = root / "備份", root / "匯出"
        for folder in (self.backups, self.exports):
            folder.mkdir(parents=True, exist_ok=True)
        self.running: list[Command] = []
        self.finished: list[Command] = []
        self.problems: list[str] = []
        self._count = 0

    def void(self, number: str, kill_after: float | None) -> None:
        reason = f"混亂測試作廢{self._count}"
        command = self._start("void", [number, "--reason", reason], kill_after)
        command.number, command.reason = number, reason

    def backup(self, reuse: bool) -> None:
        # Never a file another running backup writes: what a refused one left must be its own doing.
        busy = {command.target for command in self.running if command.kind == "backup"}
        earlier = [path for path in sorted(self.backups.glob("*.db")) if path not in busy]
        reuse = reuse and bool(earlier)
        target = earlier[-1] if reuse else self.backups / f"收據備份{self._count}.db"
        command = self._start("backup", ["--to", str(target), *(["--force"] if reuse else [])], None)
        command.target, command.target_before = target, _identity(target)

    def export(self, month: str, suffix: str) -> None:
        target = self.exports / f"{month}-{self._count}{suffix}"
        command = self._start("export", ["--month", month, "--to", str(target)], None)
        command.target = target

    def list(self) -> None:
        self._start("list", ["--json"], None)

    def voids_under_way(self) -> list[str]:
        return [command.number for command in self.running if command.kind == "void"]

    def poll(self) -> None:
        """Kills the commands due to be killed and the hung ones; checks the ones that ended."""
        now = time.monotonic()
        for command in list(self.running):
            if command.process.poll() is None:
                if command.kill_at is not None and now >= command.kill_at:
                    kill_tree(command.process.pid)
                    command.killed = True
                elif now - command.started > HANG_S:
                    kill_tree(command.process.pid)
                    command.killed = True
                    self.problems.append(f"{command} hung for more than {HANG_S:.0f} s and was killed")
                continue
            command.exit_code = command.process.returncode
            self.running.remove(command)
            self.finished.append(command)
            self._check_at_end(command)

    def stop(self, timeout: float) -> None:
        """Lets the running commands finish, then kills the ones still running."""
        deadline = time.monotonic() + timeout
        while self.running and time.monotonic() < deadline:
            self.poll()
            time.sleep(0.05)
        for command in self.running:
            kill_tree(command.process.pid)
            self.problems.append(f"{command} still ran at the end and was killed")
        for command in self.running:
            command.process.wait()
        self.running.clear()

    def kill_all(self) -> None:
        for command in self.running:
            kill_tree(command.process.pid)
            command.process.wait()

    def figures(self) -> dict[str, int]:
        def count(kind, test):
            return sum(1 for command in self.finished if command.kind == kind and test(command))

        figures = {}
        for kind in ("void", "backup", "export", "list"):
            figures[f"{kind} done"] = count(kind, lambda command: command.said_done)
            figures[f"{kind} refused"] = count(kind, lambda command: not command.killed and command.exit_code != DONE)
        figures["void killed"] = count("void", lambda command: command.killed)
        return figures

    def void_violations(self, final: dict[str, tuple[str, str | None]]) -> list[str]:
        """What the voids' outcomes oblige, against the register's final (state, void reason) of
        each number."""
        found = []
        by_reason = {command.reason: command for command in self.finished if command.kind == "void"}
        by_number: dict[str, list[Command]] = {}
        for command in self.finished:
            if command.kind == "void":
                by_number.setdefault(command.number, []).append(command)
        for number, commands in sorted(by_number.items()):
            state, reason = final.get(number, (None, None))
            done = [command for command in commands if command.said_done]
            if len(done) > 1:
                found.append(f"{number} was voided {len(done)} times: {', '.join(map(str, done))} all exited 0")
            if done and state != "void":
                found.append(f"{done[0]} exited 0, but {number} is {state} in the register")
            if len(done) == 1 and state == "void" and reason != done[0].reason:
                found.append(f"{done[0]} exited 0, but {number} carries the reason {reason!r}")
            if state == "void" and reason in by_reason:
                voider = by_reason[reason]
                if not voider.killed and voider.exit_code != DONE:
                    found.append(
                        f"{voider} was refused (exit {voider.exit_code}), but {number} is void with its reason"
                    )
        return found

    def _start(self, kind: str, arguments: list[str], kill_after: float | None) -> Command:
        self._count += 1
        output = self._root / "commands" / f"{self._count:05d}-{kind}"
        output.mkdir(parents=True)
        full = ["receipts", kind, *arguments]
        with open(output / "stdout.txt", "wb") as stdout, open(output / "stderr.txt", "wb") as stderr:
            process = subprocess.Popen(
                [*HOST_COMMAND, *full],
                cwd=REPOSITORY,
                env=self._environment,
                stdout=stdout,
                stderr=stderr,
                start_new_session=True,
            )
        command = Command(kind, [kind, *arguments], process, output, time.monotonic())
        command.kill_at = None if kill_after is None else command.started + kill_after
        self.running.append(command)
        return command

    def _check_at_end(self, command: Command) -> None:
        if command.killed:
            return
        stderr = command.text("stderr")
        if CRASH_MARK in stderr or command.exit_code not in (DONE, REFUSED):
            last = stderr.strip().splitlines()[-1:] or [""]
            self.problems.append(f"{command} crashed (exit {command.exit_code}): {last[0]}")
            return
        if command.kind == "backup":
            self.problems += _backup_obligations(command)
        elif command.kind == "export":
            if command.said_done and not (command.target.is_file() and command.target.stat().st_size > 0):
                self.problems.append(f"{command} exited 0, but {command.target} is missing or empty")
            if not command.said_done and command.target.exists():
                self.problems.append(f"{command} was refused, but left {command.target}")
        elif command.kind == "list" and command.said_done:
            try:
                json.loads(command.text("stdout"))
            except ValueError as error:
                self.problems.append(f"{command} exited 0 with output that is not JSON ({error})")


def _backup_obligations(command: Command) -> list[str]:
    target = command.target
    if not command.said_done:
        if _identity(target) != command.target_before:
            return [f"{command} was refused (exit {command.exit_code}), but {target} changed"]
        return []
    try:
        with contextlib.closing(sqlite3.connect(f"{target.resolve().as_uri()}?mode=ro", uri=True)) as copy:
            verdict = [row[0] for row in copy.execute("PRAGMA integrity_check")]
            copy.execute("SELECT count(*) FROM jobs").fetchone()
    except sqlite3.Error as error:
        return [f"{command} exited 0, but {target} cannot be read: {error}"]
    if verdict != ["ok"]:
        return [f"{command} exited 0, but {target} fails integrity_check: {verdict[:3]}"]
    return []


def _identity(path: Path) -> tuple | None:
    try:
        status = os.stat(path)
    except FileNotFoundError:
        return None
    return status.st_ino, status.st_size, status.st_mtime_ns
