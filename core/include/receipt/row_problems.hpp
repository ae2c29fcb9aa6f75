#pragma once
// What a press of the output button tells the person about item rows that
// cannot reach the receipt: which row, which field, why, and what to do.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "receipt/amounts.hpp"
#include "receipt/job_rows.hpp"

namespace receipt {

// {button} is the output button's label, {column} the field's label, {name} the
// name field's label, {other} the label of the number left empty, {text} what
// was typed (shortened), {row} the row number as the window counts.
// No spaces around the row number: message boxes break lines at spaces first.
inline constexpr const char* kRowProblemLead = "收據沒有輸出。請修正下列項目後，再按一次「{button}」：";
inline constexpr const char* kRowNotWholeNumber =
    "第{row}列的{column}「{text}」不是整數，請輸入整數（不能有小數點或千分位逗號）。";
inline constexpr const char* kRowBlanksOnly = "第{row}列的{column}只有空白，請輸入整數，或把這一格清空。";
inline constexpr const char* kRowTooManyDigits = "第{row}列的{column}位數太多，請輸入較小的整數。";
inline constexpr const char* kRowLoneNumber =
    "第{row}列只填了{column}，沒有{name}，無法印在收據上；請補上{name}或{other}，或清空這一列。";

// Typed text is quoted up to this many characters, then "…".
inline constexpr std::size_t kQuotedTextLimit = 20;

// The labels the window shows on a row's fields.
struct RowLabels {
  std::string_view name;
  std::string_view quantity;
  std::string_view unit_price;
};

// One sentence about `problem` of the row whose numbers were typed as `row`;
// `row_number` is 1 for the top row.
std::string row_problem_sentence(std::size_t row_number, const AmountTexts& row, const RowProblem& problem,
                                 const RowLabels& labels);

// The whole notice: the lead line naming the output button's label, then one
// sentence a line.
std::string row_problems_notice(std::string_view button, std::span<const std::string> sentences);

}  // namespace receipt
