/*
 * Sorts one typed job row into empty, refused with a list of problems, or kept as a quantity and a
 * unit price. job_row reads both numbers through number_or_zero, which turns an empty field into
 * 0. When parse_whole_number refuses a text, number_or_zero records why, using count_chars: blanks
 * only, too many digits, or otherwise not a whole number. A row with no name and only one number
 * also gets a lone-number problem.
 */
#include "receipt/job_rows.hpp"

#include <cstddef>
#include <optional>

#include "receipt/number_chars.hpp"
#include "utf8.hpp"

namespace receipt {
namespace {

struct CharCounts {
  bool blanks_only = true;
  std::size_t digits = 0;
};

CharCounts count_chars(std::string_view text) {
  CharCounts counts;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = utf8::next_code_point(text, pos);
    if (cp == utf8::kInvalid) {
      counts.blanks_only = false;
      // next_code_point leaves pos in place on malformed bytes, so the loop steps past one byte by
      // hand to keep going.
      ++pos;
      continue;
    }
    counts.blanks_only = counts.blanks_only && is_number_blank(cp);
    counts.digits += decimal_digit_value(cp) >= 0 ? 1 : 0;
  }
  return counts;
}

// Why a typed number that parse_whole_number refused is not a whole number.
RowProblemKind number_problem(std::string_view text) {
  const CharCounts counts = count_chars(text);
  if (counts.blanks_only) {
    return RowProblemKind::kBlanksOnly;
  }
  return counts.digits > kMaxWholeNumberDigits ? RowProblemKind::kTooManyDigits : RowProblemKind::kNotWholeNumber;
}

// An empty number counts as 0; one that does not read adds its problem.
std::optional<WholeNumber> number_or_zero(RowField field, std::string_view text, std::vector<RowProblem>& problems) {
  if (text.empty()) {
    return WholeNumber(0);
  }
  auto number = parse_whole_number(text);
  if (!number) {
    problems.push_back({field, number_problem(text)});
  }
  return number;
}

}  // namespace

JobRow job_row(std::string_view name, std::string_view quantity, std::string_view unit_price) {
  if (name.empty() && quantity.empty() && unit_price.empty()) {
    return EmptyRow{};
  }
  std::vector<RowProblem> problems;
  auto q = number_or_zero(RowField::kQuantity, quantity, problems);
  auto p = number_or_zero(RowField::kUnitPrice, unit_price, problems);
  // Both fields are parsed before this check, so a failing lone number lists its parse problem
  // first and the lone-number problem after it.
  if (name.empty() && (quantity.empty() || unit_price.empty())) {
    problems.push_back({quantity.empty() ? RowField::kUnitPrice : RowField::kQuantity, RowProblemKind::kLoneNumber});
  }
  if (!problems.empty()) {
    return RefusedRow{std::move(problems)};
  }
  return JobRowNumbers{std::move(*q), std::move(*p)};
}

}  // namespace receipt
