#include "receipt/unified_business_number.hpp"

#include <gtest/gtest.h>

#include <string>

namespace receipt {
namespace {

struct NumberCase {
  std::string label;
  std::string text;
  bool valid;
};

class UnifiedBusinessNumberCheck : public ::testing::TestWithParam<NumberCase> {};

TEST_P(UnifiedBusinessNumberCheck, FollowsTheMinistryRule) {
  EXPECT_EQ(is_valid_unified_business_number(GetParam().text), GetParam().valid);
}

// Numbers other than the first are made by the rule: sums of digit sums noted.
INSTANTIATE_TEST_SUITE_P(
    Numbers, UnifiedBusinessNumberCheck,
    ::testing::Values(NumberCase{"known_valid", "04595257", true},
                      NumberCase{"last_digit_off", "04595258", false},                // sum 41
                      NumberCase{"sum_divisible_by_five_only", "00000005", true},     // sum 5
                      NumberCase{"seventh_seven_sum_plus_one", "10000073", true},     // 1 + 10 + 3 = 14
                      NumberCase{"seventh_seven_sum_itself", "10000074", true},       // 15
                      NumberCase{"seventh_seven_neither", "10000070", false},         // 11
                      NumberCase{"plus_one_needs_seventh_seven", "10000003", false},  // 4
                      NumberCase{"seven_digits", "0459525", false}, NumberCase{"nine_digits", "045952570", false},
                      NumberCase{"empty", "", false}, NumberCase{"blank_inside", "0459 257", false},
                      NumberCase{"full_width_digit", "0459525\xEF\xBC\x97", false},
                      // A letter read as a digit ('P' - '0' = 32, 3 + 2 = 5) would meet the sum rule.
                      NumberCase{"letter_meeting_the_sum", "0000000P", false}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace receipt
