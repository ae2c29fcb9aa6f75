#include "receipt/amounts.hpp"

#include <array>

#include "receipt/whole_number.hpp"

namespace receipt {
namespace {

constexpr std::array<std::string_view, 3> kProgressTexts = {"輸出中.", "輸出中..", "輸出中..."};

}  // namespace

std::string total_line_text(std::span<const AmountTexts> rows) {
  WholeNumber total = 0;
  for (const auto& row : rows) {
    if (row.quantity.empty() || row.unit_price.empty()) {
      continue;
    }
    const auto quantity = parse_whole_number(row.quantity);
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

std::string_view next_progress_text(std::string_view current) {
  for (std::size_t i = 0; i < kProgressTexts.size(); ++i) {
    if (current == kProgressTexts[i]) {
      return kProgressTexts[(i + 1) % kProgressTexts.size()];
    }
  }
  return kProgressTexts.front();
}

}  // namespace receipt
