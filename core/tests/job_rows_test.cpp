/*
 * Tests job_row over every mix of filled and empty name, quantity and unit price, then over typed
 * texts that cannot become numbers. Each case gives its expected result as a variant: kept numbers
 * as ints, an empty row, or the exact list of problems in order. The test takes the branch that
 * matches the variant and requires job_row to return the same alternative.
 */
#include "receipt/job_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace receipt {
namespace {

using Kept = std::pair<int, int>;
using Problems = std::vector<RowProblem>;
using Expected = std::variant<Kept, EmptyRow, Problems>;

// Short names for the problems that several cases expect; kinds used only once are written in
// place.
constexpr RowProblem kQuantityNotWhole{RowField::kQuantity, RowProblemKind::kNotWholeNumber};
constexpr RowProblem kPriceNotWhole{RowField::kUnitPrice, RowProblemKind::kNotWholeNumber};
constexpr RowProblem kQuantityBlanks{RowField::kQuantity, RowProblemKind::kBlanksOnly};
constexpr RowProblem kQuantityAlone{RowField::kQuantity, RowProblemKind::kLoneNumber};
constexpr RowProblem kPriceAlone{RowField::kUnitPrice, RowProblemKind::kLoneNumber};

struct RowCase {
  std::string label;
  std::string name, quantity, unit_price;
  Expected expected;
};

class JobRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(JobRowTest, KeepsEmptiesOrRefusesTheRow) {
  const auto& c = GetParam();
  const JobRow got = job_row(c.name, c.quantity, c.unit_price);
  if (const auto* kept = std::get_if<Kept>(&c.expected)) {
    const auto* numbers = std::get_if<JobRowNumbers>(&got);
    ASSERT_NE(numbers, nullptr);
    // WholeNumber values are compared directly with the expected ints.
    EXPECT_EQ(numbers->quantity, kept->first);
    EXPECT_EQ(numbers->unit_price, kept->second);
  } else if (std::holds_alternative<EmptyRow>(c.expected)) {
    EXPECT_TRUE(std::holds_alternative<EmptyRow>(got));
  } else {
    const auto* refused = std::get_if<RefusedRow>(&got);
    ASSERT_NE(refused, nullptr);
    // The problem lists must match in order as well, so a parse problem must come before a
    // lone-number problem.
    EXPECT_EQ(refused->problems, std::get<Problems>(c.expected));
  }
}

// One digit past the limit, so parse_whole_number refuses it and count_chars reports too many
// digits.
const std::string kManyDigits(kMaxWholeNumberDigits + 1, '7');

// A row with no name but both numbers is kept, while one with a single number is refused as lone.
// A name of blanks counts as filled, and empty numbers become 0.
INSTANTIATE_TEST_SUITE_P(EveryFilledEmptyCombination, JobRowTest,
                         ::testing::Values(RowCase{"all_filled", "pen", "3", "20", Kept{3, 20}},
                                           RowCase{"name_only", "pen", "", "", Kept{0, 0}},
                                           RowCase{"name_and_quantity", "pen", "2", "", Kept{2, 0}},
                                           RowCase{"name_and_price", "pen", "", "9", Kept{0, 9}},
                                           RowCase{"numbers_without_name", "", "2", "9", Kept{2, 9}},
                                           RowCase{"nothing", "", "", "", EmptyRow{}},
                                           RowCase{"quantity_only", "", "2", "", Problems{kQuantityAlone}},
                                           RowCase{"price_only", "", "", "9", Problems{kPriceAlone}},
                                           RowCase{"blank_name_is_filled", "  ", "", "", Kept{0, 0}},
                                           RowCase{"blanks_around_number", "pen", " 3 ", "1", Kept{3, 1}},
                                           RowCase{"full_width", "pen", "\xEF\xBC\x93", "1", Kept{3, 1}},
                                           RowCase{"negative", "pen", "-2", "1", Kept{-2, 1}}),
                         [](const auto& info) { return info.param.label; });

// A comma or a fraction is not a whole number. Blanks alone, including the ideographic space,
// report blanks only. A byte that is not UTF-8 counts as not whole. A lone failing number lists
// its parse problem before the lone-number problem.
INSTANTIATE_TEST_SUITE_P(
    TypedTextThatCannotReachTheReceipt, JobRowTest,
    ::testing::Values(RowCase{"fraction", "pen", "3.5", "1", Problems{kQuantityNotWhole}},
                      RowCase{"thousands_comma", "pen", "2", "1,250", Problems{kPriceNotWhole}},
                      RowCase{"letters", "pen", "2", "abc", Problems{kPriceNotWhole}},
                      RowCase{"blanks_only", "pen", "  ", "1", Problems{kQuantityBlanks}},
                      RowCase{"ideographic_blank_only", "pen", "\xE3\x80\x80", "1", Problems{kQuantityBlanks}},
                      RowCase{"not_utf8", "pen", "\xFF", "1", Problems{kQuantityNotWhole}},
                      RowCase{"too_many_digits", "pen", kManyDigits, "1",
                              Problems{{RowField::kQuantity, RowProblemKind::kTooManyDigits}}},
                      RowCase{"both_numbers_fail", "", "1.5", "x", Problems{kQuantityNotWhole, kPriceNotWhole}},
                      RowCase{"lone_number_that_fails", "", "3.5", "", Problems{kQuantityNotWhole, kQuantityAlone}},
                      RowCase{"lone_blanks", "", "", " ",
                              Problems{{RowField::kUnitPrice, RowProblemKind::kBlanksOnly}, kPriceAlone}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace receipt
