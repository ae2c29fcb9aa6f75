import pytest

from dudizirivo.register.months import Month, parse_month


@pytest.mark.parametrize(
    "text, month",
    [
        ("115-12", Month(2026, 12)),
        ("2026-12", Month(2026, 12)),
        (" 115-1 ", Month(2026, 1)),
        ("1-01", Month(1912, 1)),
        ("１１５-１２", Month(2026, 12)),
    ],
)
def test_roc_and_gregorian_months_mean_the_same(text, month):
    assert parse_month(text) == month
    assert month.roc() == f"{month.year - 1911}-{month.month:02d}"


@pytest.mark.parametrize("text", ["115-13", "115-0", "abc", "", "2026/12", "1911-05", "115-12-01"])
def test_anything_else_is_refused_naming_the_accepted_forms(text):
    with pytest.raises(ValueError, match="115-12.*2026-12"):
        parse_month(text)
