#pragma once
// Dates as Taiwanese receipts print them: in years of the Republic of China.

#include <optional>
#include <string>

namespace receipt {

// ROC year = Gregorian year - kRocYearOffset; its first year (民國元年) is 1912.
inline constexpr int kRocYearOffset = 1911;
inline constexpr int kRocFirstYear = kRocYearOffset + 1;

// "中華民國 115 年 3 月 7 日" for 2026-03-07 (ROC year = Gregorian year - 1911),
// numbers without leading zeros. Nothing for a day that does not exist in the
// Gregorian calendar or lies before 1912-01-01, which has no ROC year.
std::optional<std::string> roc_date_text(int year, int month, int day);

}  // namespace receipt
