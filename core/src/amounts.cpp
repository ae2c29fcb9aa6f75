/*
 * Totals quantity times unit price over the rows where both fields are typed, and returns a total
 * line, an input-error text or an over-limit text.
 */
#include "receipt/amounts.hpp"

#include "receipt/whole_number.hpp"

namespace receipt {

std::string total_line_text(std::span<const AmountTexts> rows) {
  WholeNumber total = 0;
  for (const auto& row : rows) {
    // A row with one field empty is skipped without being read, so a bad quantity with no price is
    // ignored.
    if (row.quantity.empty() || row.unit_price.empty()) {
      continue;
    }
    const auto quantity = parse_whole_number(row.quantity);
    // The price is read only when the quantity parsed, so one check covers a failure in either
    // field.
    const auto unit_price = quantity ? parse_whole_number(row.unit_price) : std::nullopt;
    if (!unit_price) {
      return kTotalInputError;
    }
    total += *quantity * *unit_price;
  }
  if (total > kAmountLimit) {
    return kTotalOverLimit;
  }
  return "總額" + to_decimal(total) + "元";
}

}  // namespace receipt
