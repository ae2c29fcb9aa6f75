#pragma once
// The shop's own number as the shop types it: 8 digits are a 統一編號 (unified
// business number), 9 digits a 稅籍編號 (tax registration number).

#include <string>
#include <string_view>

namespace receipt {

inline constexpr const char* kUnifiedBusinessNumberLabel = "統一編號";
inline constexpr const char* kTaxRegistrationNumberLabel = "稅籍編號";

enum class ShopNumberKind {
  kEmpty,                  // nothing but blanks
  kUnifiedBusinessNumber,  // 8 digits
  kTaxRegistrationNumber,  // 9 digits
  kWrongLength,            // digits, but neither 8 nor 9 of them
  kNotDigits,              // something besides digits within the blanks around them
};

struct ShopNumber {
  ShopNumberKind kind = ShopNumberKind::kEmpty;
  std::string digits;         // ASCII digits (full-width ones converted); empty unless all digits
  bool passes_check = false;  // a 統一編號 that passes the Ministry of Finance check
};

// Reads `text` (UTF-8), allowing blanks around the number and full-width digits.
ShopNumber read_shop_number(std::string_view text);

// How a receipt labels a number of `kind`. A number of the wrong shape is
// printed as typed under the older label.
const char* shop_number_label(ShopNumberKind kind);

}  // namespace receipt
