"""A data folder of the version before the register (pending/*.json, failed/*.json and
receipt_numbers.json) is taken over on the first start; its files are then renamed *.imported."""

import json

from dudizirivo.register.earlier_version import take_over_earlier_version
from tests.host.fake_renderer import read_receipt
from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.support.running_host import host_environment, run_host

LATE_NUMBERED = "00000001765000000002-0000bbbb"


def write_earlier_folder(data, output):
    """Three pending jobs (one numbered, one whose number only the number file names, one new), one
    failed job, one file that is not JSON, and the counters."""
    files = {
        "pending/00000001765000000001-0000aaaa.json": {"number": "115-000007", "attempts": 1, "job": "甲"},
        f"pending/{LATE_NUMBERED}.json": {"number": None, "attempts": 0, "job": "乙"},
        "pending/00000001765000000003-0000cccc.json": {"number": None, "attempts": 0, "job": "丙"},
        "failed/00000001764000000000-0000ffff.json": {
            "number": "115-000005",
            "attempts": 3,
            "error": "RuntimeError: cannot write",
            "job": "舊失敗",
        },
        "receipt_numbers.json": {
            "last": {"115": 8, "114": 3},
            "latest": {"number": "115-000008", "job": LATE_NUMBERED},
        },
    }
    for name, record in files.items():
        if "job" in record:
            record["job"] = make_job(record["job"], output, quantities=(10**25,))
        (data / name).parent.mkdir(parents=True, exist_ok=True)
        (data / name).write_text(json.dumps(record, ensure_ascii=False), encoding="utf-8")
    (data / "failed" / "hand-edited.json").write_text("{not json", encoding="utf-8")
    return files


def test_the_first_start_takes_over_the_earlier_folder_and_renders_its_jobs_under_their_numbers(folders, tmp_path):
    output = tmp_path / "out"
    files = write_earlier_folder(folders.data, output)

    first = run_host(host_environment(folders, output, jobs=1))

    assert first.returncode == 0, first.stderr
    made = {path.stem: read_receipt(path)["job"]["買受人"] for path in output.glob("*.pdf")}
    assert made == {"115-000007": "甲", "115-000008": "乙", "115-000009": "丙", "115-000010": "客戶0"}
    [failed] = registered(folders, "failed")
    assert (failed.number, failed.job["買受人"], failed.failure) == (
        "115-000005",
        "舊失敗",
        ("other", "RuntimeError: cannot write"),
    )
    assert failed.job["數量"] == [10**25]
    assert sorted(path.relative_to(folders.data).as_posix() for path in folders.data.rglob("*.imported")) == sorted(
        f"{name}.imported" for name in files
    )
    assert (folders.data / "failed" / "hand-edited.json").exists(), "an unreadable file is left where it is"
    assert "hand-edited.json cannot be read" in (folders.log / "host.log").read_text(encoding="utf-8")

    again = run_host(host_environment(folders, output, jobs=0))
    assert again.returncode == 0 and len(registered(folders)) == 5, "nothing is taken over twice"


def test_files_taken_over_just_before_a_crash_are_only_renamed_on_the_next_start(folders, store, recorded_log):
    write_earlier_folder(folders.data, folders.data / "out")
    take_over_earlier_version(folders.data, store, recorded_log.logger)
    # The crash came before the renames.
    for path in folders.data.rglob("*.imported"):
        path.rename(path.with_suffix(""))

    assert take_over_earlier_version(folders.data, store, recorded_log.logger) == 0

    assert len(registered(folders)) == 4
    assert [path.name for path in folders.data.rglob("*.json")] == ["hand-edited.json"]


def test_a_counter_behind_a_number_a_kept_job_holds_moves_past_it(folders, tmp_path):
    output = tmp_path / "out"
    for name, record in {
        "pending/00000001765000000001-0000aaaa.json": {"number": "115-000007", "attempts": 0, "job": "甲"},
        "failed/00000001765000000002-0000bbbb.json": {"number": "115-000009", "attempts": 3, "job": "乙"},
        "receipt_numbers.json": {"last": {"115": 6}},
    }.items():
        if "job" in record:
            record["job"] = make_job(record["job"], output)
        (folders.data / name).parent.mkdir(parents=True, exist_ok=True)
        (folders.data / name).write_text(json.dumps(record, ensure_ascii=False), encoding="utf-8")

    first = run_host(host_environment(folders, output, jobs=2))

    assert first.returncode == 0, first.stderr
    made = {path.stem: read_receipt(path)["job"]["買受人"] for path in output.glob("*.pdf")}
    assert made == {"115-000007": "甲", "115-000010": "客戶0", "115-000011": "客戶1"}
    assert [(job.state, job.number) for job in registered(folders)] == [
        ("issued", "115-000007"),
        ("failed", "115-000009"),
        ("issued", "115-000010"),
        ("issued", "115-000011"),
    ]
