#pragma once
// Which item rows go into a receipt job, with which numbers, and what keeps a
// typed row from reaching the receipt.

#include <string_view>
#include <variant>
#include <vector>

#include "receipt/whole_number.hpp"

namespace receipt {

struct JobRowNumbers {
  WholeNumber quantity;
  WholeNumber unit_price;
};

// The number fields of a row, in column order.
enum class RowField { kQuantity, kUnitPrice };

enum class RowProblemKind {
  kBlanksOnly,      // the number holds nothing but blanks
  kTooManyDigits,   // more than kMaxWholeNumberDigits digits
  kNotWholeNumber,  // anything else int() refuses: "3.5", "1,250", "abc"
  kLoneNumber,      // the field is the row's only text: a row needs a name or both numbers
};

struct RowProblem {
  RowField field;
  RowProblemKind kind;

  friend bool operator==(const RowProblem&, const RowProblem&) = default;
};

// Nothing typed in the row.
struct EmptyRow {
  friend bool operator==(const EmptyRow&, const EmptyRow&) = default;
};

// A row with typed text that cannot reach the receipt; problems in column order.
struct RefusedRow {
  std::vector<RowProblem> problems;
};

using JobRow = std::variant<JobRowNumbers, EmptyRow, RefusedRow>;

// What a row contributes to a job. A row with a name or both numbers is kept;
// an empty number of a named row counts as 0. Only the exactly empty text is
// empty: a name of blanks is a name, and a number of blanks is refused. A row
// with one number and no name is refused too, as is any number that is not a
// whole number.
JobRow job_row(std::string_view name, std::string_view quantity, std::string_view unit_price);

}  // namespace receipt
