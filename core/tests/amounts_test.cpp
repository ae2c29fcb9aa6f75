/*
 * Tests total_line_text over sets of rows, and line_total_text on single rows. The cases cover
 * sums past the limit, numbers that fail to parse, full-width digits, blanks, and products
 * thousands of digits long that must stay exact.
 */
#include "receipt/amounts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receipt/line_total.hpp"

namespace receipt {
namespace {

// A sign or digit followed by `zeros` zeros.
std::string with_zeros(const char* lead, std::size_t zeros) {
  std::string text(lead);
  text.append(zeros, '0');
  return text;
}

struct TotalCase {
  std::string label;
  std::vector<std::pair<std::string, std::string>> rows;  // quantity, unit price
  std::string expected;
};

class TotalLine : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalLine, ShowsTheExactSumOrTheReasonItCannot) {
  std::vector<AmountTexts> rows;
  for (const auto& [quantity, unit_price] : GetParam().rows) {
    rows.push_back({quantity, unit_price});
  }
  EXPECT_EQ(total_line_text(rows), GetParam().expected);
}

// Only a total above the limit is refused, so a large negative sum is still shown. A bad quantity
// with no price is skipped (only 2×3=6 counts). A quantity of blanks counts as filled and fails.
// Adding 10^4000 and −10^4000 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, TotalLine,
    ::testing::Values(
        TotalCase{"empty", {{"", ""}, {"", ""}}, "總額0元"},
        TotalCase{"two_rows", {{"2", "500"}, {"3", "100"}}, "總額1300元"},
        TotalCase{"at_limit", {{"1", "999999"}}, "總額999999元"},
        TotalCase{"over_limit", {{"1", "1000000"}}, "金額超過上限"},
        TotalCase{"negative", {{"-1", "500"}}, "總額-500元"},
        TotalCase{"negative_sum_far_below_zero", {{"-1", "99999999999999999999"}}, "總額-99999999999999999999元"},
        TotalCase{"bad_quantity_with_price", {{"abc", "5"}, {"1", "1"}}, "金額輸入錯誤"},
        TotalCase{"bad_quantity_without_price", {{"1.5", ""}, {"2", "3"}}, "總額6元"},
        TotalCase{"bad_price", {{"1", "1.5"}}, "金額輸入錯誤"},
        TotalCase{"blanks_count_as_filled", {{" ", "5"}}, "金額輸入錯誤"},
        TotalCase{"full_width_and_blanks", {{"\xEF\xBC\x93", " 10\t"}}, "總額30元"},
        TotalCase{"huge_products_cancel", {{with_zeros("1", 4000), "1"}, {with_zeros("-1", 4000), "1"}}, "總額0元"}),
    [](const auto& info) { return info.param.label; });

TEST(LineTotal, ExactProductWithUnitOrEmpty) {
  EXPECT_EQ(line_total_text("3", "200"), "600 元");
  EXPECT_EQ(line_total_text(" 4 ", "25"), "100 元");
  EXPECT_EQ(line_total_text("-2", "30"), "-60 元");
  EXPECT_EQ(line_total_text("0", "30"), "0 元");
  // A fraction or an empty price gives an empty string, not an error text.
  EXPECT_EQ(line_total_text("1.5", "30"), "");
  EXPECT_EQ(line_total_text("2", ""), "");
  // Squaring 4300 nines checks that a product far past 64 bits stays exact.
  const std::string nines(4300, '9');
  // (10^n - 1)^2 = 10^2n - 2*10^n + 1: n-1 nines, an 8, n-1 zeros, a 1.
  std::string square(4299, '9');
  square.append("8").append(4299, '0').append("1 元");
  EXPECT_EQ(line_total_text(nines, nines), square);
}

}  // namespace
}  // namespace receipt
