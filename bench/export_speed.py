"""The export of a period against XlsxWriter alone, and the period summary, on a big register.

Usage: .venv/bin/python bench/export_speed.py [DATA_FOLDER]     (Linux: /usr/bin/time -v)

Without DATA_FOLDER a register of 100,000 receipts (10,000 a month, all in the year 115, the last
month 115-12) is made in a temporary folder with bench/make_big_register.py first.

- XLSX of the month 115-12 (10,000 receipts and their items), in this process: export_period
  against XlsxWriter alone writing the very same cells (read back from the export with openpyxl,
  with the same formats, widths and options, and put in place as durably), in alternated runs;
  the median of each and their ratio, in wall time and in CPU time (the steadier figure on a busy
  machine), and what reading the receipts from the register takes. Target: ratio <= 1.5.
- The summary of the year 115 (100,000 receipts): period_summary, median of 20 runs. Target <=
  100 ms.
- Whole commands as separate processes with /usr/bin/time -v (median wall and CPU time, peak
  memory of 3 runs): receipts export --month 115-12 --to month.xlsx, receipts summary --year 115.
"""

from __future__ import annotations

import datetime
import os
import statistics
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY))

from bench.make_big_register import DEFAULT_PER_MONTH, DEFAULT_RECEIPTS, fill  # noqa: E402
from bench.register_speed import time_command  # noqa: E402
from dudizirivo.files.atomic_write import replaced_atomically  # noqa: E402
from dudizirivo.files.folders import (  # noqa: E402
    CONFIG_DIR_VARIABLE,
    DATA_DIR_VARIABLE,
    LOG_DIR_VARIABLE,
    Folders,  # noqa: E402
)
from dudizirivo.register.export import export_period  # noqa: E402
from dudizirivo.register.export_rows import export_rows  # noqa: E402
from dudizirivo.register.export_xlsx import WORKBOOK_OPTIONS  # noqa: E402
from dudizirivo.register.months import parse_month, parse_year  # noqa: E402
from dudizirivo.register.periods import Period  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402
from dudizirivo.register.summary import period_summary  # noqa: E402

MONTH, YEAR = "115-12", "115"
PAIRS = 5
SUMMARY_RUNS = 20
COMMAND_RUNS = 3
RATIO_TARGET = 1.5
SUMMARY_TARGET_MS = 100.0


def sheets_of(path: Path) -> list[dict]:
    """Each sheet of the workbook at `path`: its name, its cells row by row as (column, value,
    format key or None where the column's format applies; dates back as Excel's day numbers), and
    each column's width and format key."""
    import collections

    import openpyxl
    from openpyxl.utils import column_index_from_string

    sheets = []
    for sheet in openpyxl.load_workbook(path).worksheets:
        found = [
            [
                (cell.column - 1, cell.value, (cell.number_format, bool(cell.font.b)))
                for cell in row
                if cell.value is not None
            ]
            for row in sheet.iter_rows()
        ]
        usual = collections.defaultdict(collections.Counter)
        for cells in found:
            for column, _, key in cells:
                usual[column][key] += 1
        column_keys = {column: counts.most_common(1)[0][0] for column, counts in usual.items()}
        rows = [
            [
                (column, _day_number(value), isinstance(value, str), None if key == column_keys[column] else key)
                for column, value, key in cells
            ]
            for cells in found
        ]
        widths = {
            column_index_from_string(letter) - 1: dimension.width
            for letter, dimension in sheet.column_dimensions.items()
        }
        sheets.append({"name": sheet.title, "rows": rows, "widths": widths, "column_keys": column_keys})
    return sheets


def _day_number(value):
    if isinstance(value, datetime.datetime):
        return (value.date() - datetime.date(1899, 12, 30)).days
    return value


def xlsxwriter_alone(sheets: list[dict], path: Path) -> None:
    """The same cells written with XlsxWriter's typed calls and nothing else, put in place as
    durably as the export puts its file."""
    with replaced_atomically(path) as partial:
        _write_alone(sheets, partial)


def _write_alone(sheets: list[dict], path: Path) -> None:
    import xlsxwriter

    workbook = xlsxwriter.Workbook(str(path), WORKBOOK_OPTIONS)
    keys = {key for sheet in sheets for key in sheet["column_keys"].values()}
    keys |= {key for sheet in sheets for cells in sheet["rows"] for *_, key in cells if key is not None}
    formats = {key: workbook.add_format({"num_format": key[0], "bold": key[1]}) for key in keys}
    for sheet in sheets:
        worksheet = workbook.add_worksheet(sheet["name"])
        for column, width in sheet["widths"].items():
            worksheet.set_column(column, column, width, formats[sheet["column_keys"][column]])
        write_text, write_number = worksheet.write_string, worksheet.write_number
        for row_index, cells in enumerate(sheet["rows"]):
            for column, value, is_text, key in cells:
                if key is None:
                    (write_text if is_text else write_number)(row_index, column, value)
                else:
                    (write_text if is_text else write_number)(row_index, column, value, formats[key])
        worksheet.freeze_panes(1, 0)
    workbook.close()


def seconds(work, clock=time.perf_counter) -> float:
    started = clock()
    work()
    return clock() - started


def main() -> int:
    with tempfile.TemporaryDirectory(prefix="dudizirivo-export-") as scratch:
        if len(sys.argv) > 1:
            data = Path(sys.argv[1])
        else:
            data = Path(scratch, "data")
            data.mkdir()
            fill(data, DEFAULT_RECEIPTS, DEFAULT_PER_MONTH, seed=1)
        folders = Folders(data=data, config=Path(scratch, "config"), log=Path(scratch, "log"))
        month, year = Period.of_month(parse_month(MONTH)), Period.of_year(parse_year(YEAR))
        exported, alone = Path(scratch, "export.xlsx"), Path(scratch, "alone.xlsx")
        with ReceiptStore(folders.receipt_store) as store:
            count = export_period(store, month, exported)
            sheets = sheets_of(exported)
            cells = sum(len(cells) for sheet in sheets for cells in sheet["rows"])
            ours, theirs, reading, ours_cpu, theirs_cpu = [], [], [], [], []
            for _ in range(PAIRS):
                ours.append(seconds(lambda: export_period(store, month, exported)))
                theirs.append(seconds(lambda: xlsxwriter_alone(sheets, alone)))
                ours_cpu.append(seconds(lambda: export_period(store, month, exported), time.process_time))
                theirs_cpu.append(seconds(lambda: xlsxwriter_alone(sheets, alone), time.process_time))
                reading.append(seconds(lambda: export_rows(store, month, items=True)))
            summary_ms = []
            for _ in range(SUMMARY_RUNS):
                summary_ms.append(seconds(lambda: period_summary(store, year)) * 1000)
            summary = period_summary(store, year)
        ratio = statistics.median(ours) / statistics.median(theirs)
        print(f"load average {os.getloadavg()[0]:.1f}")
        print(
            f"XLSX {MONTH}: {count} receipts, {cells} cells: export {statistics.median(ours):.2f} s, "
            f"XlsxWriter alone {statistics.median(theirs):.2f} s, ratio {ratio:.2f} (target <= {RATIO_TARGET}); "
            f"reading the receipts alone {statistics.median(reading):.2f} s"
        )
        cpu_ratio = statistics.median(ours_cpu) / statistics.median(theirs_cpu)
        print(
            f"   CPU time: export {statistics.median(ours_cpu):.2f} s, XlsxWriter alone "
            f"{statistics.median(theirs_cpu):.2f} s, ratio {cpu_ratio:.2f}"
        )
        summary_median = statistics.median(summary_ms)
        print(
            f"summary of {YEAR} ({summary.count} receipts, {len(summary.days)} days): median {summary_median:.1f} ms "
            f"(target <= {SUMMARY_TARGET_MS:.0f} ms)"
        )
        environment = os.environ | {
            DATA_DIR_VARIABLE: str(folders.data),
            CONFIG_DIR_VARIABLE: str(folders.config),
            LOG_DIR_VARIABLE: str(folders.log),
        }
        commands = {
            "export --month 115-12 --to .xlsx": ["export", "--month", MONTH, "--to", exported, "--force"],
            "summary --year 115": ["summary", "--year", YEAR],
        }
        for name, arguments in commands.items():
            runs = [time_command([str(argument) for argument in arguments], environment) for _ in range(COMMAND_RUNS)]
            wall = statistics.median(wall for wall, _, _ in runs)
            cpu = statistics.median(cpu for _, cpu, _ in runs)
            peak = max(kib for _, _, kib in runs) / 1024
            print(f"whole command {name}: median {wall * 1000:.0f} ms, CPU {cpu * 1000:.0f} ms, peak {peak:.0f} MiB")
    return 0 if ratio <= RATIO_TARGET and summary_median <= SUMMARY_TARGET_MS else 1


if __name__ == "__main__":
    raise SystemExit(main())
