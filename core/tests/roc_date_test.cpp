/*
 * Tests roc_date_text, which writes a Gregorian date in the Republic of China calendar with the
 * year minus 1911. It returns nullopt for a date that does not exist or falls before the first ROC
 * year.
 */
#include "receipt/roc_date.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace receipt {
namespace {

// expected is nullopt where the date must be refused.
struct DateCase {
  std::string label;
  int year;
  int month;
  int day;
  std::optional<std::string> expected;
};

class RocDate : public ::testing::TestWithParam<DateCase> {};

// Comparing against an optional checks both that a text is given and its exact form, spaces
// included.
TEST_P(RocDate, WritesTheRocYearOrRefuses) {
  const auto& c = GetParam();
  EXPECT_EQ(roc_date_text(c.year, c.month, c.day), c.expected);
}

// Worked years: 2026 − 1911 = 115, and 1912 gives year 1, so 1911-12-31 is the last day refused as
// too early. Month 257 would become 1 if reduced modulo 256, and 67448 − 65536 = 1912 would become
// the first ROC year in a 16-bit value; both must be range-checked and refused.
INSTANTIATE_TEST_SUITE_P(Dates, RocDate,
                         ::testing::Values(DateCase{"plain", 2026, 3, 7, "中華民國 115 年 3 月 7 日"},
                                           DateCase{"two_digit_month_and_day", 2026, 12, 31,
                                                    "中華民國 115 年 12 月 31 日"},
                                           DateCase{"first_roc_day", 1912, 1, 1, "中華民國 1 年 1 月 1 日"},
                                           DateCase{"leap_day", 2024, 2, 29, "中華民國 113 年 2 月 29 日"},
                                           DateCase{"before_the_roc", 1911, 12, 31, std::nullopt},
                                           DateCase{"no_leap_day", 2025, 2, 29, std::nullopt},
                                           DateCase{"month_thirteen", 2026, 13, 1, std::nullopt},
                                           DateCase{"day_zero", 2026, 3, 0, std::nullopt},
                                           DateCase{"month_that_would_wrap_to_one", 2026, 257, 1, std::nullopt},
                                           DateCase{"year_that_would_wrap", 67448, 3, 7, std::nullopt}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace receipt
