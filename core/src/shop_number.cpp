/*
 * Reads a shop number typed in ASCII or full-width digits. Blanks may stand before and after the
 * digits but not between them. The result is sorted by length: empty, eight digits (which also get
 * the unified business number check), nine digits as a tax registration number, or wrong length.
 * Any other character, or a byte that is not UTF-8, marks it as not digits. shop_number_label uses
 * the tax registration label for every kind except the eight-digit one.
 */
#include "receipt/shop_number.hpp"

#include "receipt/number_chars.hpp"
#include "receipt/unified_business_number.hpp"
#include "utf8.hpp"

namespace receipt {
namespace {

constexpr std::size_t kUnifiedBusinessNumberDigits = 8;
constexpr std::size_t kTaxRegistrationNumberDigits = 9;
constexpr char32_t kFullWidthZero = U'０';
constexpr char32_t kFullWidthNine = U'９';

// '0'..'9' for an ASCII or full-width digit, 0 for anything else.
char ascii_digit(char32_t cp) {
  if (cp >= U'0' && cp <= U'9') {
    return static_cast<char>(cp);
  }
  if (cp >= kFullWidthZero && cp <= kFullWidthNine) {
    return static_cast<char>('0' + (cp - kFullWidthZero));
  }
  return 0;
}

}  // namespace

ShopNumber read_shop_number(std::string_view text) {
  ShopNumber number;
  std::string digits;
  bool after_number = false;  // a blank followed the digits: only blanks may come now
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = utf8::next_code_point(text, pos);
    if (cp == utf8::kInvalid) {
      number.kind = ShopNumberKind::kNotDigits;
      return number;
    }
    if (is_number_blank(cp)) {
      // A blank before any digit leaves after_number false, so leading blanks pass. Once digits
      // have been read, any later digit is refused.
      after_number = !digits.empty();
      continue;
    }
    const char digit = ascii_digit(cp);
    if (digit == 0 || after_number) {
      number.kind = ShopNumberKind::kNotDigits;
      return number;
    }
    digits += digit;
  }
  number.digits = digits;
  if (digits.empty()) {
    number.kind = ShopNumberKind::kEmpty;
  } else if (digits.size() == kUnifiedBusinessNumberDigits) {
    number.kind = ShopNumberKind::kUnifiedBusinessNumber;
    number.passes_check = is_valid_unified_business_number(digits);
  } else if (digits.size() == kTaxRegistrationNumberDigits) {
    number.kind = ShopNumberKind::kTaxRegistrationNumber;
  } else {
    number.kind = ShopNumberKind::kWrongLength;
  }
  return number;
}

const char* shop_number_label(ShopNumberKind kind) {
  return kind == ShopNumberKind::kUnifiedBusinessNumber ? kUnifiedBusinessNumberLabel : kTaxRegistrationNumberLabel;
}

}  // namespace receipt
