/*
 * Tests the messages for bad item rows. row_problem_sentence turns a row number, the row's
 * quantity and unit-price texts, a problem and the table's labels into one sentence.
 * row_problems_notice joins such sentences under a heading that names the button to press again.
 * Only the not-a-whole-number kind quotes the typed text; long text is cut with an ellipsis, a tab
 * is shown as a space, and other control bytes and invalid bytes are shown as a marker.
 */
#include "receipt/row_problems.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace receipt {
namespace {

// quantity and unit_price are the row's raw texts; the problem's field picks which one a sentence
// quotes.
struct SentenceCase {
  std::string label;
  std::size_t row_number;
  std::string quantity, unit_price;
  RowProblem problem;
  std::string expected;
};

// The labels of the receipt window's item table.
constexpr RowLabels kTableLabels{"商品名稱", "商品數量", "商品單價"};

// Each case fixes the whole expected sentence, so any change in wording or punctuation fails it.
class RowProblemSentence : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(RowProblemSentence, NamesTheRowTheFieldAndWhy) {
  const auto& c = GetParam();
  // The row number appears in the sentence exactly as passed.
  EXPECT_EQ(row_problem_sentence(c.row_number, {c.quantity, c.unit_price}, c.problem, kTableLabels), c.expected);
}

// For a lone number, the sentence names the filled cell and suggests the other number cell, so the
// quantity and price wordings swap. In long_text_is_cut, 24 characters are cut to their first 20
// plus an ellipsis. In placeholders_typed_stay_as_typed, braces the user typed are quoted
// literally and are not filled in as sentence fields.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RowProblemSentence,
    ::testing::Values(
        SentenceCase{"fraction",
                     2,
                     "3.5",
                     "",
                     {RowField::kQuantity, RowProblemKind::kNotWholeNumber},
                     "第2列的商品數量「3.5」不是整數，請輸入整數（不能有小數點或千分位逗號）。"},
        SentenceCase{"comma_in_price",
                     7,
                     "1",
                     "1,250",
                     {RowField::kUnitPrice, RowProblemKind::kNotWholeNumber},
                     "第7列的商品單價「1,250」不是整數，請輸入整數（不能有小數點或千分位逗號）。"},
        SentenceCase{"blanks",
                     1,
                     "",
                     "  ",
                     {RowField::kUnitPrice, RowProblemKind::kBlanksOnly},
                     "第1列的商品單價只有空白，請輸入整數，或把這一格清空。"},
        SentenceCase{"too_many_digits",
                     4,
                     "99999",
                     "",
                     {RowField::kQuantity, RowProblemKind::kTooManyDigits},
                     "第4列的商品數量位數太多，請輸入較小的整數。"},
        SentenceCase{"quantity_alone",
                     3,
                     "2",
                     "",
                     {RowField::kQuantity, RowProblemKind::kLoneNumber},
                     "第3列只填了商品數量，沒有商品名稱，無法印在收據上；請補上商品名稱或商品單價，或清空這一列。"},
        SentenceCase{"price_alone",
                     5,
                     "",
                     "9",
                     {RowField::kUnitPrice, RowProblemKind::kLoneNumber},
                     "第5列只填了商品單價，沒有商品名稱，無法印在收據上；請補上商品名稱或商品數量，或清空這一列。"},
        SentenceCase{"long_text_is_cut",
                     1,
                     "1234567890.1234567890123",
                     "",
                     {RowField::kQuantity, RowProblemKind::kNotWholeNumber},
                     "第1列的商品數量「1234567890.123456789…」不是整數，請輸入整數（不能有小數點或千分位逗號）。"},
        SentenceCase{
            "controls_and_bad_bytes_are_marked",
            1,
            "1\t.\x01\xFF",
            "",
            {RowField::kQuantity, RowProblemKind::kNotWholeNumber},
            "第1列的商品數量「1 .\xEF\xBF\xBD\xEF\xBF\xBD」不是整數，請輸入整數（不能有小數點或千分位逗號）。"},
        SentenceCase{"placeholders_typed_stay_as_typed",
                     1,
                     "{row}{text}",
                     "",
                     {RowField::kQuantity, RowProblemKind::kNotWholeNumber},
                     "第1列的商品數量「{row}{text}」不是整數，請輸入整數（不能有小數點或千分位逗號）。"}),
    [](const auto& info) { return info.param.label; });

// The notice opens with the fixed statement that nothing was output and names the button in 「」.
// Each sentence then follows on its own line, with no newline after the last.
TEST(RowProblemsNotice, SaysNothingWasOutputThenOneSentenceALine) {
  const std::vector<std::string> sentences = {"第2列甲。", "第5列乙。"};
  EXPECT_EQ(row_problems_notice("輸出單據", sentences),
            "收據沒有輸出。請修正下列項目後，再按一次「輸出單據」：\n第2列甲。\n第5列乙。");
}

}  // namespace
}  // namespace receipt
