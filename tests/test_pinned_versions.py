"""The program's run-time packages carry the same pins in requirements.txt, which the set-up and the
tests install, and in pyproject.toml, which a wheel asks for: a version changed in one place only
would ship a program that was never tested."""

import tomllib
from pathlib import Path

from packaging.requirements import Requirement
from packaging.utils import canonicalize_name

REPOSITORY = Path(__file__).resolve().parents[1]


def _requirements(lines):
    return {str(Requirement(line)) for line in lines if line.strip() and not line.lstrip().startswith("#")}


def test_every_run_time_pin_of_the_wheel_is_the_one_installed_for_the_tests():
    project = tomllib.loads((REPOSITORY / "pyproject.toml").read_text(encoding="utf-8"))["project"]
    run_time = _requirements(project["dependencies"])
    installed = _requirements((REPOSITORY / "requirements.txt").read_text(encoding="utf-8").splitlines())

    assert all(Requirement(pin).specifier and "==" in pin for pin in run_time), "pin every run-time package"
    assert run_time - installed == set(), "pinned differently in pyproject.toml and requirements.txt"


def test_the_build_is_bounded_to_tested_versions_and_the_development_pins_lie_within():
    """A user's `pip install .` gets the newest build packages the bounds allow: without an upper bound
    a new pybind11 would build a program nobody compiled (3.1 dropped internals 3.0 offered), and a
    development pin outside them would test versions no user gets."""
    project = tomllib.loads((REPOSITORY / "pyproject.toml").read_text(encoding="utf-8"))
    build = [Requirement(line) for line in project["build-system"]["requires"]]
    lines = (REPOSITORY / "requirements.txt").read_text(encoding="utf-8").splitlines()
    pins = {
        canonicalize_name(pin.name): next(iter(pin.specifier)).version for pin in map(Requirement, _requirements(lines))
    }

    unbounded = [str(package) for package in build if not _has_upper_bound(package.specifier)]
    assert unbounded == [], "bound every build requirement by the newest version it was tested with"
    outside = [str(package) for package in build if not _pinned_within(package, pins)]
    assert outside == [], "pin each build requirement in requirements.txt to a version its bounds allow"


def _pinned_within(package, pins) -> bool:
    pin = pins.get(canonicalize_name(package.name))
    return pin is not None and pin in package.specifier


def _has_upper_bound(specifier) -> bool:
    return any(spec.operator in ("<", "<=", "==") for spec in specifier)
