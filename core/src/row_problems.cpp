/*
 * Turns a row problem into a message sentence and joins such sentences into one notice.
 * row_problem_sentence picks the template for the problem kind. It then uses fill_in to replace
 * the {row}, {column}, {name}, {other} and {text} placeholders. The {text} placeholder gets the
 * typed text, made into one printable line by quoted. row_problems_notice fills the button name
 * into the lead text and adds each sentence on its own line.
 */
#include "receipt/row_problems.hpp"

#include <utility>

#include "receipt/number_chars.hpp"
#include "utf8.hpp"

namespace receipt {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

std::string_view field_label(const RowLabels& labels, RowField field) {
  return field == RowField::kQuantity ? labels.quantity : labels.unit_price;
}

std::string_view typed_text(const AmountTexts& row, RowField field) {
  return field == RowField::kQuantity ? row.quantity : row.unit_price;
}

// The typed text as one line of a message box: blanks become spaces, control
// characters and bytes that are not UTF-8 become U+FFFD, and a long text is cut.
std::string quoted(std::string_view text) {
  std::string line;
  std::size_t shown = 0;
  for (std::size_t pos = 0; pos < text.size(); ++shown) {
    // After kQuotedTextLimit code points, an ellipsis stands for the rest. The check runs only
    // while text remains, so a text of exactly the limit gets no ellipsis.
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
    case RowProblemKind::kBlanksOnly:
      return kRowBlanksOnly;
    case RowProblemKind::kTooManyDigits:
      return kRowTooManyDigits;
    case RowProblemKind::kNotWholeNumber:
      return kRowNotWholeNumber;
    case RowProblemKind::kLoneNumber:
      return kRowLoneNumber;
  }
  // Reached only for a kind value outside the listed cases.
  return kRowNotWholeNumber;
}

}  // namespace

std::string row_problem_sentence(std::size_t row_number, const AmountTexts& row, const RowProblem& problem,
                                 const RowLabels& labels) {
  std::string sentence = sentence_template(problem.kind);
  const RowField other = problem.field == RowField::kQuantity ? RowField::kUnitPrice : RowField::kQuantity;
  fill_in(sentence, "{row}", std::to_string(row_number));
  fill_in(sentence, "{column}", field_label(labels, problem.field));
  fill_in(sentence, "{name}", labels.name);
  fill_in(sentence, "{other}", field_label(labels, other));
  // The typed text is filled in last, so placeholder words the user typed stay literal and are not
  // replaced.
  fill_in(sentence, "{text}", quoted(typed_text(row, problem.field)));
  return sentence;
}

std::string row_problems_notice(std::string_view button, std::span<const std::string> sentences) {
  std::string notice = kRowProblemLead;
  fill_in(notice, "{button}", button);
  for (const auto& sentence : sentences) {
    notice += '\n';
    notice += sentence;
  }
  return notice;
}

}  // namespace receipt
