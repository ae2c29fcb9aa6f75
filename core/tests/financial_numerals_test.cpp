/*
 * Tests financial_numerals, which writes an amount in formal numerals ending in 元整. The cases
 * cover zeros inside and across four-digit groups, the group units up to 京, chaining for amounts
 * past twenty digits, and negatives.
 */
#include "receipt/financial_numerals.hpp"

#include <gtest/gtest.h>

#include <string>

namespace receipt {
namespace {

// Only valid texts are passed in, so the optional is used without a check.
WholeNumber from_text(const std::string& digits) { return *parse_whole_number(digits); }

struct NumeralCase {
  std::string label;
  std::string amount;
  std::string expected;
};

class FinancialNumerals : public ::testing::TestWithParam<NumeralCase> {};

TEST_P(FinancialNumerals, WritesTheAmount) {
  EXPECT_EQ(financial_numerals(from_text(GetParam().amount)), GetParam().expected);
}

// Ten keeps its 壹 (壹拾). Twenty digits is the most that group units alone can write. One more digit
// chains above 京, so 10^20 reads 壹萬京 and 10^36 reads 壹萬京京. A lower part that starts with zeros
// adds one 零, as in 壹萬京零伍.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FinancialNumerals,
    ::testing::Values(NumeralCase{"zero", "0", "零元整"}, NumeralCase{"one", "1", "壹元整"},
                      NumeralCase{"ten_keeps_its_digit", "10", "壹拾元整"}, NumeralCase{"eleven", "11", "壹拾壹元整"},
                      NumeralCase{"hundred_ten", "110", "壹佰壹拾元整"},
                      NumeralCase{"trailing_zeros_dropped", "1300", "壹仟參佰元整"},
                      NumeralCase{"zero_run_inside_group", "1005", "壹仟零伍元整"},
                      NumeralCase{"single_inner_zero", "1050", "壹仟零伍拾元整"},
                      NumeralCase{"ten_thousands", "100000", "壹拾萬元整"},
                      NumeralCase{"upper_group_ends_in_zero", "101000", "壹拾萬壹仟元整"},
                      NumeralCase{"lower_group_starts_with_zero", "10100", "壹萬零壹佰元整"},
                      NumeralCase{"zeros_on_both_sides_of_wan", "100010", "壹拾萬零壹拾元整"},
                      NumeralCase{"largest_shown_in_window", "999999", "玖拾玖萬玖仟玖佰玖拾玖元整"},
                      NumeralCase{"empty_wan_group", "100001000", "壹億零壹仟元整"},
                      NumeralCase{"empty_group_then_full", "100011000", "壹億零壹萬壹仟元整"},
                      NumeralCase{"ten_yi_ten_wan", "1000100000", "壹拾億零壹拾萬元整"},
                      NumeralCase{"zhao", "1000000000000", "壹兆元整"},
                      NumeralCase{"jing_with_units", "12000000000000000", "壹京貳仟兆元整"},
                      NumeralCase{"largest_without_chaining", "99999999999999999999",
                                  "玖仟玖佰玖拾玖京玖仟玖佰玖拾玖兆玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元整"},
                      NumeralCase{"chained_above_jing", "100000000000000000000", "壹萬京元整"},
                      NumeralCase{"chained_with_zero_across_jing", "100000000000000000005", "壹萬京零伍元整"},
                      NumeralCase{"chained_lower_part_full", "1000000001000000000000000", "壹億京壹仟兆元整"},
                      NumeralCase{"twice_chained", "1000000000000000000000000000000000000", "壹萬京京元整"},
                      NumeralCase{"negative", "-1300", "負壹仟參佰元整"},
                      NumeralCase{"negative_ten", "-10", "負壹拾元整"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace receipt
