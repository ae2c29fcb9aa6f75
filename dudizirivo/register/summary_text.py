"""`receipts summary` as the shop reads it in a terminal, or as JSON for other programs."""

from .export_headings import ISSUED_TOTAL_LABEL
from .records import FAILED, ISSUED, PENDING, STATE_LABELS, VOID
from .summary import Summary
from .text_table import amount_text, roc_date_text, table

HEADLINE = "{period}：共 {count:,} 張收據"
COUNTS = "，".join(f"{STATE_LABELS[state]} {{{state}:,}} 張" for state in (ISSUED, VOID, FAILED, PENDING))
ISSUED_TOTAL = ISSUED_TOTAL_LABEL + " {total} 元"
DAY_HEADINGS = ["日期", STATE_LABELS[ISSUED], STATE_LABELS[VOID], "已開立金額"]
ALL_DAYS = "合計"
NO_DAYS = "這段期間沒有已開立或已作廢的收據。"


def shown_summary(summary: Summary) -> str:
    counts = {ISSUED: summary.issued, VOID: summary.void, FAILED: summary.failed, PENDING: summary.pending}
    lines = [
        HEADLINE.format(period=summary.period, count=summary.count),
        COUNTS.format(**counts),
        ISSUED_TOTAL.format(total=amount_text(summary.total)),
        "",
    ]
    if not summary.days:
        return "\n".join([*lines, NO_DAYS])
    rows = [
        [roc_date_text(day.date), f"{day.issued:,}", f"{day.void:,}", amount_text(day.total)] for day in summary.days
    ]
    rows.append([ALL_DAYS, f"{summary.issued:,}", f"{summary.void:,}", amount_text(summary.total)])
    return "\n".join([*lines, table(DAY_HEADINGS, rows, right_aligned={1, 2, 3}, cut=False)])


def summary_fields(summary: Summary) -> dict:
    return {
        "period": summary.period,
        "issued": summary.issued,
        "void": summary.void,
        "failed": summary.failed,
        "pending": summary.pending,
        "total": summary.total,
        "days": [
            {"date": day.date.isoformat(), "issued": day.issued, "void": day.void, "total": day.total}
            for day in summary.days
        ],
    }
