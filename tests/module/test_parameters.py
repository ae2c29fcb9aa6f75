"""The receipt options record."""

import datetime as real_datetime
import types

import pytest

from model import GUI as gui_module


@pytest.fixture
def frozen_clock(monkeypatch):
    """Replaces the module's ``datetime`` global with a clock that counts its readings."""
    readings = []
    instant = real_datetime.datetime(2026, 12, 31, 23, 59, 59, 999999)

    class Clock:
        @staticmethod
        def now():
            readings.append(instant)
            return instant

    monkeypatch.setattr(gui_module, "datetime", types.SimpleNamespace(datetime=Clock))
    return readings


def test_fresh_record_has_the_eight_options_in_order(frozen_clock):
    record = gui_module.Parameters()
    assert list(record.parameters.items()) == [
        ("顯示免用統一發票章", False),
        ("顯示負責人章", False),
        ("顯示日期", True),
        ("格式列表", ["一般格式", "貓咪格式"]),
        ("check_simhei.ttf", False),
        ("年", 2026),
        ("月", 12),
        ("日", 31),
    ]
    assert all(type(record.parameters[key]) is int for key in ("年", "月", "日"))
    assert len(frozen_clock) == 1, "year, month and day must come from one clock reading"


def test_date_is_today_with_the_real_clock():
    before = real_datetime.date.today()
    options = gui_module.Parameters().parameters
    after = real_datetime.date.today()
    assert real_datetime.date(options["年"], options["月"], options["日"]) in (before, after)


def test_two_records_do_not_share_a_template_list():
    first, second = gui_module.Parameters(), gui_module.Parameters()
    first.parameters["格式列表"].append("extra")
    assert second.parameters["格式列表"] == ["一般格式", "貓咪格式"]


def test_constructor_takes_no_arguments():
    with pytest.raises(TypeError):
        gui_module.Parameters(1)
