"""The report: one line per check, ✓ or ✗, what it is, what was found and, for ✗, what to do."""

from .checks import Check
from .findings import Finding

# A console or file whose encoding lacks the check marks (a Windows code page, say) gets the
# nearest marks it has.
MARK_SETS = (("✓", "✗"), ("√", "╳"), ("OK", "X"))


def report_lines(checks: tuple[Check, ...], findings: list[Finding], encoding: str) -> list[str]:
    yes, no = _marks(encoding)
    lines = []
    for check, finding in zip(checks, findings):
        line = f"{yes if finding.present else no} {check.title}：{finding.text}"
        lines.append(f"{line}{finding.fix}" if finding.fix and not finding.present else line)
    problems = sum(not finding.present for finding in findings)
    lines.append("全部正常。" if not problems else f"有 {problems} 項需要處理（標示 {no} 的項目）。")
    return lines


def _marks(encoding: str) -> tuple[str, str]:
    for marks in MARK_SETS:
        try:
            "".join(marks).encode(encoding)
        except (UnicodeEncodeError, LookupError):
            continue
        return marks
    return MARK_SETS[-1]
