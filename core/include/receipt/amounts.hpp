#pragma once
// The grand total line of the item rows.

#include <span>
#include <string>
#include <string_view>

namespace receipt {

// Largest grand total still shown as a number.
inline constexpr int kAmountLimit = 999999;

inline constexpr const char* kTotalOverLimit = "金額超過上限";
inline constexpr const char* kTotalInputError = "金額輸入錯誤";

struct AmountTexts {
  std::string_view quantity;
  std::string_view unit_price;
};

// The total line for the item rows: "總額N元" with the exact sum of
// quantity × unit price over the rows that have both texts non-empty (blanks
// count as non-empty); "金額超過上限" above the limit; "金額輸入錯誤" when one
// of those texts is not a whole number.
std::string total_line_text(std::span<const AmountTexts> rows);

}  // namespace receipt
