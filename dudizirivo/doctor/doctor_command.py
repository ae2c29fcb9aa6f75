"""`dudizirivo doctor`: checks this computer and prints one line per check; exit status 0 when every
part is present, 1 otherwise."""

import sys

DOCTOR_COMMAND = "doctor"
ALL_PRESENT, SOMETHING_MISSING = 0, 1


def add_doctor_command(commands) -> None:
    doctor = commands.add_parser(
        DOCTOR_COMMAND, help="檢查這台電腦：字型、視窗元件、通知、預設印表機、輸出資料夾與收據簿，缺少的說明怎麼補上"
    )
    doctor.set_defaults(run=_run)


def _run(_arguments) -> int:
    # Imported only here: the checks bring the renderer and the register with them.
    from .checks import CHECKS
    from .report import report_lines
    from .running import run_checks

    findings = run_checks(CHECKS)
    for line in report_lines(CHECKS, findings, sys.stdout.encoding or "utf-8"):
        print(line)
    return ALL_PRESENT if all(finding.present for finding in findings) else SOMETHING_MISSING
