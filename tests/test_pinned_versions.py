"""The program's run-time packages carry the same pins in requirements.txt, which the set-up and the
tests install, and in pyproject.toml, which a wheel asks for: a version changed in one place only
would ship a program that was never tested."""

import tomllib
from pathlib import Path

from packaging.requirements import Requirement

REPOSITORY = Path(__file__).resolve().parents[1]


def _requirements(lines):
    return {str(Requirement(line)) for line in lines if line.strip() and not line.lstrip().startswith("#")}


def test_every_run_time_pin_of_the_wheel_is_the_one_installed_for_the_tests():
    project = tomllib.loads((REPOSITORY / "pyproject.toml").read_text(encoding="utf-8"))["project"]
    run_time = _requirements(project["dependencies"])
    installed = _requirements((REPOSITORY / "requirements.txt").read_text(encoding="utf-8").splitlines())

    assert all(Requirement(pin).specifier and "==" in pin for pin in run_time), "pin every run-time package"
    assert run_time - installed == set(), "pinned differently in pyproject.toml and requirements.txt"
