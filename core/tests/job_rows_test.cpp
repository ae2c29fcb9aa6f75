#include "receipt/job_rows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace receipt {
namespace {

struct RowCase {
  std::string label;
  std::string name, quantity, unit_price;
  std::optional<std::pair<int, int>> expected;  // nothing: the row is left out
};

class JobRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(JobRow, KeepsOnlyRowsWithANameOrBothNumbers) {
  const auto& c = GetParam();
  const auto got = job_row_numbers(c.name, c.quantity, c.unit_price);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (got) {
    EXPECT_EQ(got->quantity, c.expected->first);
    EXPECT_EQ(got->unit_price, c.expected->second);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFilledEmptyCombination, JobRow,
                         ::testing::Values(RowCase{"all_filled", "pen", "3", "20", std::pair{3, 20}},
                                           RowCase{"name_only", "pen", "", "", std::pair{0, 0}},
                                           RowCase{"name_and_quantity", "pen", "2", "", std::pair{2, 0}},
                                           RowCase{"name_and_price", "pen", "", "9", std::pair{0, 9}},
                                           RowCase{"numbers_without_name", "", "2", "9", std::pair{2, 9}},
                                           RowCase{"quantity_only", "", "2", "", std::nullopt},
                                           RowCase{"price_only", "", "", "9", std::nullopt},
                                           RowCase{"nothing", "", "", "", std::nullopt},
                                           RowCase{"blank_name_is_filled", "  ", "", "", std::pair{0, 0}},
                                           RowCase{"blank_quantity_fails", "pen", "  ", "1", std::nullopt},
                                           RowCase{"blanks_around_number", "pen", " 3 ", "1", std::pair{3, 1}},
                                           RowCase{"full_width", "pen", "\xEF\xBC\x93", "1", std::pair{3, 1}},
                                           RowCase{"negative", "pen", "-2", "1", std::pair{-2, 1}},
                                           RowCase{"fraction_drops_row", "pen", "1.5", "1", std::nullopt},
                                           RowCase{"letters_drop_row", "pen", "2", "abc", std::nullopt}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace receipt
