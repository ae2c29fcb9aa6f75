#include "receipt/row_problems.hpp"

#include <utility>

#include "receipt/number_chars.hpp"
#include "receipt/texts.hpp"
#include "utf8.hpp"

namespace receipt {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

std::string_view column_label(RowField field) {
  return field == RowField::Quantity ? kColumnQuantity : kColumnUnitPrice;
}

std::string_view typed_text(const AmountTexts& row, RowField field) {
  return field == RowField::Quantity ? row.quantity : row.unit_price;
}

// The typed text as one line of a message box: blanks become spaces, control
// characters and bytes that are not UTF-8 become U+FFFD, and a long text is cut.
std::string quoted(std::string_view text) {
  std::string line;
  std::size_t shown = 0;
  for (std::size_t pos = 0; pos < text.size(); ++shown) {
    if (shown == kQuotedTextLimit) {
      line += kEllipsis;
      break;
    }
    const std::size_t start = pos;
    const char32_t cp = utf8::next_code_point(text, pos);
    if (cp == utf8::kInvalid) {
      ++pos;
      line += kReplacement;
    } else if (is_number_blank(cp)) {
      line += ' ';
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      line += kReplacement;
    } else {
      line += text.substr(start, pos - start);
    }
  }
  return line;
}

void fill_in(std::string& text, std::string_view placeholder, std::string_view value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

const char* sentence_template(RowProblemKind kind) {
  switch (kind) {
    case RowProblemKind::BlanksOnly:
      return kRowBlanksOnly;
    case RowProblemKind::TooManyDigits:
      return kRowTooManyDigits;
    case RowProblemKind::NotWholeNumber:
      return kRowNotWholeNumber;
    case RowProblemKind::LoneNumber:
      return kRowLoneNumber;
  }
  return kRowNotWholeNumber;
}

}  // namespace

std::string row_problem_sentence(std::size_t row_number, const AmountTexts& row, const RowProblem& problem) {
  std::string sentence = sentence_template(problem.kind);
  const RowField other = problem.field == RowField::Quantity ? RowField::UnitPrice : RowField::Quantity;
  fill_in(sentence, "{row}", std::to_string(row_number));
  fill_in(sentence, "{column}", column_label(problem.field));
  fill_in(sentence, "{name}", kColumnName);
  fill_in(sentence, "{other}", column_label(other));
  fill_in(sentence, "{text}", quoted(typed_text(row, problem.field)));
  return sentence;
}

std::string row_problems_notice(std::span<const std::string> sentences) {
  std::string notice = kRowProblemLead;
  fill_in(notice, "{button}", kOutputButton);
  for (const auto& sentence : sentences) {
    notice += '\n';
    notice += sentence;
  }
  return notice;
}

}  // namespace receipt
