"""What must hold for a register and its output folders whatever happened to the program (kills,
restarts, a full disk, commands running beside it): used by the fault tests and bench/chaos.py.

`violations` lists every breach it finds, one line of text each (empty: sound); `exit_status_violations`
holds a run's exit status against the work it left undone. Both only read: the register is opened
read-only, so a check changes nothing it checks.
"""

from __future__ import annotations

import collections
import contextlib
import datetime
import json
import os
import re
import sqlite3
import subprocess
from collections.abc import Iterable
from dataclasses import dataclass
from pathlib import Path

REGISTER_NAME = "receipts.db"
RESCUE_PATTERN = "rescued-jobs*.jsonl"
PARTIAL_MARK = ".partial"
VOID_MARK = "作廢"
ROC_YEAR_OFFSET = 1911
NUMBER = re.compile(r"(\d{3})-(\d{6})")
STATES = ("issued", "void", "failed", "pending")
WITH_FILES = ("issued", "void")
# Enough of a long list to see what kind of breach it is.
SHOWN = 8
# The columns the checks read; the register may have more.
COLUMNS = ("id", "state", "number", "receipt_date", "buyer", "pdf", "png", "failure_kind", "void_reason")


@dataclass(frozen=True)
class Job:
    id: int
    state: str
    number: str | None
    receipt_date: str
    buyer: str
    pdf: str | None
    png: str | None
    failure_kind: str | None
    void_reason: str | None

    @property
    def name(self) -> str:
        return f"job {self.id} ({self.number or 'no number'}, {self.buyer!r}, {self.state})"


class Unreadable(Exception):
    """The register cannot be opened or read; the message says why."""


def violations(
    data: Path,
    outputs: Iterable[Path],
    handed_over: Iterable[str] | None = None,
    *,
    in_doubt: Iterable[str] = (),
    rescue_folders: Iterable[Path] = (),
) -> list[str]:
    """Every breach in the register in `data` and the output folders `outputs`. With `handed_over`
    (the buyers that mark each job the window handed over), also every such job that is not in
    the register or a rescue file (in `data` or `rescue_folders`) exactly once. The jobs `in_doubt`
    are those a kill may have stopped on their way: each may be missing, but never there twice."""
    outputs = [Path(folder) for folder in outputs]
    try:
        jobs, integrity = read_register(Path(data) / REGISTER_NAME)
    except Unreadable as error:
        return [str(error)]
    found = list(integrity)
    found += _states(jobs)
    found += _numbering(jobs)
    in_doubt = list(in_doubt)
    handed_over = None if handed_over is None else list(handed_over)
    found += _receipt_files(jobs, outputs, {*(handed_over or ()), *in_doubt})
    found += partial_files(outputs)
    if handed_over is not None:
        rescued, unreadable = rescued_buyers([Path(data), *rescue_folders])
        found += unreadable
        found += _accounting(jobs, rescued, handed_over, in_doubt)
    return found


def exit_status_violations(
    exit_code: int, data: Path, handed_over: Iterable[str] = (), *, rescue_folders: Iterable[Path] = ()
) -> list[str]:
    """A breach when a run exited 0 although it left work undone: jobs still pending, jobs handed
    over that the register does not hold (rescued or lost)."""
    if exit_code != 0:
        return []
    try:
        left = undone(data, handed_over, rescue_folders=rescue_folders)
    except Unreadable as error:
        return [f"exit status 0, but {error}"]
    if not left:
        return []
    return [f"exit status 0 although {len(left)} jobs were left undone: {_some(left)}"]


def undone(data: Path, handed_over: Iterable[str] = (), *, rescue_folders: Iterable[Path] = ()) -> list[str]:
    """The jobs left undone: pending in the register, or handed over and not in it. Unreadable when
    the register cannot be read."""
    jobs, _ = read_register(Path(data) / REGISTER_NAME, check=False)
    left = [job.name for job in jobs if job.state == "pending"]
    recorded = {job.buyer for job in jobs}
    rescued, _ = rescued_buyers([Path(data), *rescue_folders])
    for buyer in handed_over:
        if buyer in rescued and buyer not in recorded:
            left.append(f"{buyer!r} (only in a rescue file)")
        elif buyer not in recorded:
            left.append(f"{buyer!r} (lost)")
    return left


def read_register(path: Path, *, check: bool = True) -> tuple[list[Job], list[str]]:
    """The jobs in the register at `path`, and what SQLite's integrity check found (nothing when
    sound, or when not `check`)."""
    if not path.exists():
        raise Unreadable(f"register {path} does not exist")
    try:
        with contextlib.closing(sqlite3.connect(f"{path.resolve().as_uri()}?mode=ro", uri=True)) as register:
            findings = _integrity(register, path) if check else []
            rows = register.execute(f"SELECT {', '.join(COLUMNS)} FROM jobs ORDER BY id").fetchall()
    except sqlite3.Error as error:
        raise Unreadable(f"register {path} cannot be read: {error}") from error
    return [Job(*row) for row in rows], findings


def _integrity(register: sqlite3.Connection, path: Path) -> list[str]:
    try:
        verdict = [row[0] for row in register.execute("PRAGMA integrity_check")]
    except sqlite3.DatabaseError as error:
        # Damage bad enough that the check itself stops.
        verdict = [str(error)]
    return [] if verdict == ["ok"] else [f"register {path}: integrity_check: {_some(verdict)}"]


def rescued_buyers(folders: Iterable[Path]) -> tuple[collections.Counter, list[str]]:
    """How often each text appears as a value in the rescue files in `folders`, and a breach for
    each line that is not a whole JSON object (a job that nobody could redo)."""
    found: collections.Counter = collections.Counter()
    unreadable = []
    for folder in folders:
        for path in sorted(Path(folder).glob(RESCUE_PATTERN)):
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                if not line.strip():
                    continue
                try:
                    job = json.loads(line)
                except ValueError:
                    unreadable.append(f"rescue file {path}, line {number}: not JSON: {line[:80]!r}")
                    continue
                found.update(set(_texts(job)))
    return found, unreadable


def partial_files(folders: Iterable[Path]) -> list[str]:
    """A breach for every file left half-written (a name with .partial) in `folders` or below."""
    found = []
    for folder in folders:
        for place, _, names in os.walk(folder):
            found += [f"partial file left: {Path(place, name)}" for name in sorted(names) if PARTIAL_MARK in name]
    return found


def _states(jobs: list[Job]) -> list[str]:
    found = []
    for job in jobs:
        if job.state not in STATES:
            found.append(f"{job.name}: unknown state")
        if job.state == "failed" and not job.failure_kind:
            found.append(f"{job.name}: failed without a failure kind")
        if job.state in WITH_FILES and job.failure_kind:
            found.append(f"{job.name}: also carries the failure kind {job.failure_kind!r}")
        if job.state == "void" and not job.void_reason:
            found.append(f"{job.name}: void without a reason")
        if job.state != "void" and job.void_reason:
            found.append(f"{job.name}: carries the void reason {job.void_reason!r} but is not void")
        if job.state in WITH_FILES and job.number is None:
            found.append(f"{job.name}: has no number")
    return found


def _numbering(jobs: list[Job]) -> list[str]:
    found = []
    by_year: dict[int, list[int]] = collections.defaultdict(list)
    for number, count in collections.Counter(job.number for job in jobs if job.number is not None).items():
        if count > 1:
            found.append(f"number {number} is given to {count} jobs")
    for job in jobs:
        if job.number is None:
            continue
        parsed = NUMBER.fullmatch(job.number)
        if parsed is None:
            found.append(f"{job.name}: the number is not YYY-NNNNNN")
            continue
        year, sequence = int(parsed[1]), int(parsed[2])
        by_year[year].append(sequence)
        with contextlib.suppress(ValueError):
            dated = datetime.date.fromisoformat(job.receipt_date).year - ROC_YEAR_OFFSET
            if dated != year:
                found.append(f"{job.name}: numbered in ROC year {year} but dated {job.receipt_date}")
    for year, sequences in sorted(by_year.items()):
        missing = sorted(set(range(1, max(sequences) + 1)) - set(sequences))
        if missing:
            found.append(f"ROC year {year}: numbers missing: {_some([f'{year}-{s:06d}' for s in missing])}")
    return found


def _receipt_files(jobs: list[Job], outputs: list[Path], markers: set[str]) -> list[str]:
    found = []
    folders = {_real(folder) for folder in outputs}
    for job in jobs:
        if job.state not in WITH_FILES or job.number is None:
            continue
        for kind, stored in (("PDF", job.pdf), ("PNG", job.png)):
            if not stored:
                found.append(f"{job.name}: no {kind} recorded")
                continue
            path = Path(stored)
            if path.name != f"{job.number}.{kind.lower()}":
                found.append(f"{job.name}: the {kind} is named {path.name}")
            if folders and _real(path.parent) not in folders:
                found.append(f"{job.name}: the {kind} {path} is outside the output folders")
            if not path.is_file():
                found.append(f"{job.name}: no {kind} at {path}")
        if job.pdf and Path(job.pdf).is_file():
            found += _pdf_text(job, Path(job.pdf), job.buyer in markers)
    return found


def _pdf_text(job: Job, pdf: Path, marked: bool) -> list[str]:
    read = subprocess.run(["pdftotext", "-q", str(pdf), "-"], capture_output=True, text=True)
    if read.returncode != 0:
        return [f"{job.name}: pdftotext cannot read {pdf} (exit {read.returncode})"]
    text, found = read.stdout, []
    if job.number not in text:
        found.append(f"{job.name}: {pdf.name} does not show the number {job.number}")
    if marked and job.buyer not in text:
        found.append(f"{job.name}: {pdf.name} does not show its buyer")
    if job.state == "void" and VOID_MARK not in text:
        found.append(f"{job.name}: void, but {pdf.name} has no {VOID_MARK} mark")
    if job.state != "void" and VOID_MARK in text:
        found.append(f"{job.name}: not void, but {pdf.name} has the {VOID_MARK} mark")
    return found


def _accounting(
    jobs: list[Job], rescued: collections.Counter, handed_over: list[str], in_doubt: list[str]
) -> list[str]:
    recorded = collections.Counter(job.buyer for job in jobs)
    found = []
    for buyer in handed_over + in_doubt:
        in_register, in_rescue = recorded[buyer], rescued[buyer]
        if in_register + in_rescue == 0 and buyer not in in_doubt:
            found.append(f"job {buyer!r} was handed over but is neither in the register nor in a rescue file")
        elif in_register + in_rescue > 1:
            found.append(f"job {buyer!r} is in the register {in_register} times and in rescue files {in_rescue} times")
    return found


def _texts(value) -> Iterable[str]:
    """Every text in a JSON value, however deep."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from _texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from _texts(item)


def _real(path: Path) -> str:
    return os.path.normcase(Path(path).resolve())


def _some(items: list) -> str:
    shown = ", ".join(map(str, items[:SHOWN]))
    return shown if len(items) <= SHOWN else f"{shown} … ({len(items)} in all)"
