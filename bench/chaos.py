"""Chaos: the whole program with the real renderer, for N minutes, while everything around it goes
wrong; then a check that the register and the receipts are sound.

Usage: .venv/bin/python bench/chaos.py --minutes N [--seed S] [--tmpfs-size 512M]   (Linux, as root)

Host runs follow one another, each `python -m dudizirivo` with the stand-in window of
tests/host/stand_in_window.py handing jobs over at a steady pace (each job marked by its buyer,
客戶-<run>-<i>) and then closing. Meanwhile, at random: the host is SIGKILLed (and the next one
started), its receipt worker is SIGKILLed, `dudizirivo receipts void/backup/export/list` run beside
it (a quarter of the voids SIGKILLed half-way, some voids aimed at a receipt another void is
working on), and a ballast file fills the tmpfs that holds the data folder and the output folder,
to be emptied a few seconds later.

At the end the ballast goes, the last host run is left to finish, a final run with nothing to
hand over finishes whatever is pending, and tests/faults/invariants.py checks the register, the
receipts, the partial files and the exit status of every run that ended by itself. A job counts as
handed over when its run ended by itself, or when the register (or a rescue file) held it right
after its host was killed; a job that a kill stopped on its way may be missing, but never there
twice. The commands' outcomes are held to what they said: a void that exited 0 left the receipt
void with its reason, a refused one changed nothing, a backup that exited 0 passes integrity_check.
A receipt worker still running 20 s after its host was killed is a violation too.

Prints the figures and every violation; exit status 1 on any violation (the run's folder is then
kept, with the tmpfs's contents copied into it). Stops by itself; Ctrl+C at any moment ends every
process it started and unmounts the tmpfs.
"""

from __future__ import annotations

import argparse
import dataclasses
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.chaos_commands import CRASH_MARK, Commands  # noqa: E402
from bench.chaos_system import Ballast, Tmpfs  # noqa: E402
from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from dudizirivo.files.folders import Folders  # noqa: E402
from dudizirivo.receipts.rendering import RENDERER_VARIABLE  # noqa: E402
from tests.faults.invariants import (  # noqa: E402
    STATES,
    Unreadable,
    exit_status_violations,
    partial_files,
    read_register,
    rescued_buyers,
    violations,
)
from tests.host.stand_in_window import PACED, ledger_buyers, paced_settings  # noqa: E402
from tests.support.process_tree import (  # noqa: E402
    alive,
    become_subreaper,
    children,
    is_receipt_worker,
    kill,
    kill_tree,
)
from tests.support.running_host import HOST_COMMAND, REPOSITORY, host_environment  # noqa: E402

TICK_S = 0.05
YEARS = (2026, 2026, 2025)  # numbers run on in ROC years 115 and 114 side by side
JOBS_PER_RUN = (5, 60)
PACE_S = (0.05, 0.4)
PAUSE_BETWEEN_RUNS_S = (0.2, 2.0)
HOST_KILL_CHANCE = 0.5
WORKER_KILL_MEAN_S = 10.0
COMMAND_MEAN_S = 1.5
MAX_COMMANDS = 3
COMMAND_WEIGHTS = {"void": 45, "list": 25, "backup": 20, "export": 10}
VOID_KILL_CHANCE = 0.25
# A void takes about 0.2 s from start to end on an idle machine.
VOID_KILL_AFTER_S = (0.02, 0.4)
SAME_RECEIPT_CHANCE = 0.25
ALREADY_VOID_CHANCE = 0.1
FILL_EVERY_S = (15.0, 40.0)
FILL_HOLD_S = (2.0, 6.0)
ORPHAN_GRACE_S = 20.0
# After the window closed: the worker may still have a long queue to render.
HOST_END_S = 180.0
COMMANDS_END_S = 90.0
FINAL_RUN_S = 300.0
HEARTBEAT_S = 30.0
ALREADY_RUNNING = "已經在執行中"


@dataclasses.dataclass
class HostRun:
    index: int
    process: subprocess.Popen
    ledger: Path
    stderr: Path
    kill_at: float | None
    workers: set[int] = dataclasses.field(default_factory=set)

    def __str__(self) -> str:
        return f"host run {self.index}"


class Chaos:
    def __init__(self, root: Path, disk: Tmpfs, chance: random.Random):
        self.root, self.disk, self.chance = root, disk, chance
        self.folders = Folders(data=disk.path / "data", config=root / "config", log=root / "log")
        self.output = disk.path / "收據"
        self.folders.config.mkdir(parents=True)
        self.folders.seller_profile.write_text(SELLER_PROFILE, encoding="utf-8")
        (root / "runs").mkdir()
        (root / "tmp").mkdir()
        self.environment = host_environment(
            self.folders, self.output, window=PACED, HOME=str(root), LANG="C.UTF-8", TMPDIR=str(root / "tmp")
        )
        for variable in (RENDERER_VARIABLE, "DBUS_SESSION_BUS_ADDRESS"):
            self.environment.pop(variable, None)
        self.commands = Commands(self.environment, root)
        self.ballast = Ballast(disk.path / "ballast")
        self.host: HostRun | None = None
        self.runs: list[HostRun] = []
        self.unconfirmed: list[HostRun] = []
        self.handed_over: list[str] = []
        self.in_doubt: list[str] = []
        self.problems: list[str] = []
        self.orphans: dict[int, float] = {}
        self.reported_orphans: set[int] = set()
        self.figures = dict.fromkeys(["host runs", "host kills", "worker kills", "refused starts", "disk fills"], 0)

    def run(self, seconds: float) -> list[str]:
        started = time.monotonic()
        end = started + seconds
        next_host = started
        next_worker_kill = started + self.chance.expovariate(1 / WORKER_KILL_MEAN_S)
        next_command = started + self.chance.expovariate(1 / COMMAND_MEAN_S)
        next_fill = started + self.chance.uniform(*FILL_EVERY_S)
        empty_at = None
        next_heartbeat = started + HEARTBEAT_S
        while (now := time.monotonic()) < end:
            if self._tend_host(now):
                next_host = now + self.chance.uniform(*PAUSE_BETWEEN_RUNS_S)
            if self.host is None and now >= next_host:
                self._start_host(now)
            if now >= next_worker_kill:
                self._kill_worker()
                next_worker_kill = now + self.chance.expovariate(1 / WORKER_KILL_MEAN_S)
            if now >= next_command:
                self._start_command()
                next_command = now + self.chance.expovariate(1 / COMMAND_MEAN_S)
            if self.ballast.there and now >= empty_at:
                self.ballast.empty()
                next_fill = now + self.chance.uniform(*FILL_EVERY_S)
            elif not self.ballast.there and now >= next_fill:
                self.ballast.fill(self.disk.free_bytes())
                self.figures["disk fills"] += 1
                empty_at = now + self.chance.uniform(*FILL_HOLD_S)
            self.commands.poll()
            self._confirm_killed_runs()
            self._watch_orphans(now)
            if now >= next_heartbeat:
                print(f"  {now - started:5.0f} s: {self._progress()}", flush=True)
                next_heartbeat += HEARTBEAT_S
            time.sleep(TICK_S)
        self.ballast.empty()
        self._let_the_host_finish()
        self.commands.stop(COMMANDS_END_S)
        self._end_orphans()
        self._final_run()
        return self._check()

    def clean_up(self) -> None:
        """Ends every process this run started or adopted; empties the tmpfs of ballast."""
        if self.host is not None:
            kill_tree(self.host.process.pid)
            self.host.process.wait()
        self.commands.kill_all()
        for pid in children(os.getpid()):
            kill_tree(pid)
        for pid in children(os.getpid()):
            alive(pid)
        self.ballast.empty()

    def print_figures(self, found: list[str]) -> None:
        try:
            jobs, _ = read_register(self.folders.receipt_store, check=False)
        except Unreadable:
            jobs = []
        states = {state: sum(1 for job in jobs if job.state == state) for state in STATES}
        commands = self.commands.figures()
        print(f"host runs: {self.figures['host runs']} (refused to start: {self.figures['refused starts']})")
        print(
            f"kills: host {self.figures['host kills']}, worker {self.figures['worker kills']}, "
            f"void command {commands['void killed']}; workers orphaned by a host kill: {len(self.orphans)}"
        )
        print(f"disk filled: {self.figures['disk fills']} times")
        print(
            f"receipts handed over: {len(self.handed_over)} "
            f"(and {len(self.in_doubt)} on their way when their host was killed)"
        )
        print("register: " + ", ".join(f"{state} {count}" for state, count in states.items()))
        for kind in ("void", "backup", "export", "list"):
            print(f"{kind}: done {commands[f'{kind} done']}, refused {commands[f'{kind} refused']}")
        print(f"invariant violations: {len(found)}")
        for violation in found:
            print(f"  - {violation}")

    def _start_host(self, now: float) -> None:
        index = len(self.runs) + 1
        count, pace = self.chance.randint(*JOBS_PER_RUN), self.chance.uniform(*PACE_S)
        ledger = self.root / "runs" / f"{index:03d}-ledger.txt"
        stderr = self.root / "runs" / f"{index:03d}-stderr.txt"
        environment = self.environment | paced_settings(count, pace, f"客戶-{index}-", ledger, years=YEARS)
        kill_at = None
        if self.chance.random() < HOST_KILL_CHANCE:
            kill_at = now + self.chance.uniform(0.3, count * pace + 2)
        with open(self.root / "runs" / f"{index:03d}-stdout.txt", "wb") as out, open(stderr, "wb") as err:
            process = subprocess.Popen(
                HOST_COMMAND, cwd=REPOSITORY, env=environment, stdout=out, stderr=err, start_new_session=True
            )
        self.host = HostRun(index, process, ledger, stderr, kill_at)
        self.runs.append(self.host)
        self.figures["host runs"] += 1

    def _tend_host(self, now: float) -> bool:
        """Notes the host's workers, kills it when due; True when it has just ended."""
        run = self.host
        if run is None:
            return False
        run.workers.update(pid for pid in children(run.process.pid) if is_receipt_worker(pid))
        if run.process.poll() is not None:
            self._ended_by_itself(run)
        elif run.kill_at is not None and now >= run.kill_at:
            # Only the host: what becomes of its worker is part of the test.
            kill(run.process.pid)
            run.process.wait()
            self.figures["host kills"] += 1
            self.unconfirmed.append(run)
            self._confirm_killed_runs()
        else:
            return False
        self.host = None
        return True

    def _ended_by_itself(self, run: HostRun) -> None:
        buyers = ledger_buyers(run.ledger)
        self.handed_over += buyers
        stderr = run.stderr.read_text(encoding="utf-8", errors="replace")
        if ALREADY_RUNNING in stderr:
            self.figures["refused starts"] += 1
        if CRASH_MARK in stderr:
            self.problems.append(f"{run} wrote a traceback (exit {run.process.returncode}); see {run.stderr}")
        found = exit_status_violations(
            run.process.returncode, self.folders.data, buyers, rescue_folders=self._rescue_folders()
        )
        self.problems += [f"{run}: {violation}" for violation in found]

    def _confirm_killed_runs(self) -> None:
        """Sorts the jobs of each killed run into handed over (recorded or rescued by the time of the
        kill) and in doubt; nobody can record them later, as their host is gone."""
        for run in list(self.unconfirmed):
            try:
                jobs, _ = read_register(self.folders.receipt_store, check=False)
            except Unreadable:
                return
            rescued, _ = rescued_buyers([self.folders.data, *self._rescue_folders()])
            kept = {job.buyer for job in jobs} | set(rescued)
            for buyer in ledger_buyers(run.ledger):
                (self.handed_over if buyer in kept else self.in_doubt).append(buyer)
            self.unconfirmed.remove(run)

    def _kill_worker(self) -> None:
        if self.host is None:
            return
        workers = [pid for pid in children(self.host.process.pid) if is_receipt_worker(pid)]
        if workers and kill(self.chance.choice(workers)):
            self.figures["worker kills"] += 1

    def _start_command(self) -> None:
        if len(self.commands.running) >= MAX_COMMANDS:
            return
        kind = self.chance.choices(list(COMMAND_WEIGHTS), weights=list(COMMAND_WEIGHTS.values()))[0]
        if kind == "void":
            number = self._receipt_to_void()
            if number is not None:
                killed = self.chance.random() < VOID_KILL_CHANCE
                self.commands.void(number, self.chance.uniform(*VOID_KILL_AFTER_S) if killed else None)
        elif kind == "backup":
            self.commands.backup(reuse=self.chance.random() < 0.3)
        elif kind == "export":
            self.commands.export(self.chance.choice(("115-03", "114-03")), self.chance.choice((".csv", ".xlsx")))
        else:
            self.commands.list()

    def _receipt_to_void(self) -> str | None:
        under_way = self.commands.voids_under_way()
        if under_way and self.chance.random() < SAME_RECEIPT_CHANCE:
            return self.chance.choice(under_way)
        try:
            jobs, _ = read_register(self.folders.receipt_store, check=False)
        except Unreadable:
            return None
        wanted = "void" if self.chance.random() < ALREADY_VOID_CHANCE else "issued"
        numbers = [job.number for job in jobs if job.state == wanted]
        return self.chance.choice(numbers) if numbers else None

    def _watch_orphans(self, now: float) -> None:
        ours = {command.process.pid for command in self.commands.running}
        if self.host is not None:
            ours.add(self.host.process.pid)
        for pid in children(os.getpid()):
            if pid in ours or not alive(pid) or not is_receipt_worker(pid):
                continue
            first_seen = self.orphans.setdefault(pid, now)
            if now - first_seen > ORPHAN_GRACE_S and pid not in self.reported_orphans:
                self.reported_orphans.add(pid)
                self.problems.append(f"receipt worker {pid} still ran {ORPHAN_GRACE_S:.0f} s after its host was killed")

    def _let_the_host_finish(self) -> None:
        run = self.host
        if run is None:
            return
        run.kill_at = None
        deadline = time.monotonic() + HOST_END_S
        while self.host is not None and time.monotonic() < deadline:
            self._tend_host(time.monotonic())
            self.commands.poll()
            time.sleep(TICK_S)
        if self.host is not None:
            self.problems.append(f"{run} did not end within {HOST_END_S:.0f} s of the end of the run; killed")
            kill_tree(run.process.pid)
            run.process.wait()
            self.unconfirmed.append(run)
            self._confirm_killed_runs()
            self.host = None

    def _end_orphans(self) -> None:
        deadline = time.monotonic() + ORPHAN_GRACE_S
        while time.monotonic() < deadline and any(is_receipt_worker(pid) for pid in self._adopted()):
            self._watch_orphans(time.monotonic())
            time.sleep(TICK_S)
        for pid in self._adopted():
            if is_receipt_worker(pid) and pid not in self.reported_orphans:
                self.problems.append(f"receipt worker {pid} still ran at the end, long after its host was killed")
            kill_tree(pid)
        for pid in children(os.getpid()):
            alive(pid)

    def _adopted(self) -> list[int]:
        return [pid for pid in children(os.getpid()) if alive(pid)]

    def _final_run(self) -> None:
        ledger = self.root / "runs" / "final-ledger.txt"
        environment = self.environment | paced_settings(0, 0, "客戶-final-", ledger)
        try:
            final = subprocess.run(
                HOST_COMMAND, cwd=REPOSITORY, env=environment, capture_output=True, text=True, timeout=FINAL_RUN_S
            )
        except subprocess.TimeoutExpired:
            self.problems.append(f"the final run did not end within {FINAL_RUN_S:.0f} s")
            return
        if final.returncode != 0:
            self.problems.append(f"the final run exited {final.returncode}: {final.stderr.strip()[-500:]}")
        found = exit_status_violations(final.returncode, self.folders.data, rescue_folders=self._rescue_folders())
        self.problems += [f"the final run: {violation}" for violation in found]

    def _check(self) -> list[str]:
        for run in self.unconfirmed:
            self.problems.append(f"the register could not be read after {run} was killed")
            self.in_doubt += ledger_buyers(run.ledger)
        found = list(self.problems) + self.commands.problems
        try:
            jobs, _ = read_register(self.folders.receipt_store, check=False)
        except Unreadable as error:
            return [*found, str(error)]
        found += self.commands.void_violations({job.number: (job.state, job.void_reason) for job in jobs})
        found += violations(
            self.folders.data,
            [self.output],
            self.handed_over,
            in_doubt=self.in_doubt,
            rescue_folders=self._rescue_folders(),
        )
        found += partial_files([self.commands.backups, self.commands.exports])
        return found

    def _rescue_folders(self) -> list[Path]:
        """Where rescue files may be besides the data folder, which the checks always look in."""
        return [self.folders.config, self.folders.log, *(self.root / "tmp").iterdir()]

    def _progress(self) -> str:
        return (
            f"{self.figures['host runs']} host runs, {self.figures['host kills']} host kills, "
            f"{self.figures['worker kills']} worker kills, {len(self.commands.finished)} commands, "
            f"{self.figures['disk fills']} disk fills, {len(self.problems) + len(self.commands.problems)} violations"
        )


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, required=True)
    parser.add_argument("--seed", type=int, default=random.randrange(2**32))
    parser.add_argument("--tmpfs-size", default="512M")
    arguments = parser.parse_args()
    if not sys.platform.startswith("linux") or os.geteuid() != 0:
        print("chaos.py runs on Linux as root (it mounts a tmpfs)", file=sys.stderr)
        return 2
    # Also SIGINT: a shell that starts this in the background leaves SIGINT ignored.
    for number in (signal.SIGINT, signal.SIGTERM):
        signal.signal(number, _interrupt)
    root = Path(tempfile.mkdtemp(prefix="dudizirivo-chaos-"))
    print(f"chaos: {arguments.minutes:g} minutes, seed {arguments.seed}, in {root}", flush=True)
    disk = chaos = None
    found: list[str] = []
    status = 130
    try:
        become_subreaper()
        disk = Tmpfs(root / "disk", arguments.tmpfs_size)
        chaos = Chaos(root, disk, random.Random(arguments.seed))
        found = chaos.run(arguments.minutes * 60)
        chaos.print_figures(found)
        status = 1 if found else 0
    except KeyboardInterrupt:
        print("chaos: interrupted; nothing was checked", file=sys.stderr)
    finally:
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        if chaos is not None:
            chaos.clean_up()
        if disk is not None:
            if found:
                shutil.copytree(disk.path, root / "disk-at-end", ignore=shutil.ignore_patterns("ballast"))
            disk.unmount()
        if found:
            print(f"chaos: the run's folders are kept in {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)
    return status


def _interrupt(_number, _frame):
    raise KeyboardInterrupt


if __name__ == "__main__":
    raise SystemExit(main())
