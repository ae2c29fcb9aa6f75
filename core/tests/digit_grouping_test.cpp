/*
 * Checks group_thousands on numbers parsed from text: zero, three-digit values, negatives, and a
 * 23-digit value that is too big for 64 bits.
 */
#include "receipt/digit_grouping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace receipt {
namespace {

TEST(GroupThousands, PutsACommaBetweenGroupsOfThree) {
  const std::pair<const char*, const char*> cases[] = {{"0", "0"},
                                                       {"999", "999"},
                                                       {"1000", "1,000"},
                                                       {"123456", "123,456"},
                                                       {"1234567", "1,234,567"},
                                                       {"-1234", "-1,234"},
                                                       {"-123", "-123"},
                                                       {"12345678901234567890123", "12,345,678,901,234,567,890,123"}};
  for (const auto& [digits, expected] : cases) {
    // Every input is a valid whole number, so the parse result is used without a check, and the
    // input is printed when a case fails.
    EXPECT_EQ(group_thousands(*parse_whole_number(digits)), expected) << digits;
  }
}

}  // namespace
}  // namespace receipt
