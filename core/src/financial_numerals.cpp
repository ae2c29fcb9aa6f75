#include "receipt/financial_numerals.hpp"

#include <array>
#include <string_view>

namespace receipt {
namespace {

constexpr std::array<std::string_view, 10> kDigits = {"零", "壹", "貳", "參", "肆", "伍", "陸", "柒", "捌", "玖"};
// Units inside a group of four, by position from the right.
constexpr std::array<std::string_view, 4> kSmallUnits = {"", "拾", "佰", "仟"};
// Units between groups, by group index from the right.
constexpr std::array<std::string_view, 5> kGroupUnits = {"", "萬", "億", "兆", "京"};
constexpr std::size_t kGroupDigits = 4;
constexpr std::size_t kMaxDirectDigits = kGroupDigits * kGroupUnits.size();
// Digits below the unit that larger amounts are counted in (京 = 10^16).
constexpr std::size_t kChainDigits = kGroupDigits * (kGroupUnits.size() - 1);

// Numerals of ASCII `digits` (no sign, no leading zeros, at most
// kMaxDirectDigits long, not all zeros), without 元整.
std::string direct_numerals(std::string_view digits) {
  std::string out;
  bool zero_pending = false;
  bool group_has_digit = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t position = digits.size() - 1 - i;
    const int digit = digits[i] - '0';
    if (digit == 0) {
      zero_pending = true;
    } else {
      if (zero_pending) {
        out += kDigits[0];
        zero_pending = false;
      }
      out += kDigits[digit];
      out += kSmallUnits[position % kGroupDigits];
      group_has_digit = true;
    }
    if (position % kGroupDigits == 0) {
      if (group_has_digit) {
        out += kGroupUnits[position / kGroupDigits];
        // Zeros at the end of a group are covered by its unit; only zeros
        // that start the next group call for a 零.
        zero_pending = false;
      }
      group_has_digit = false;
    }
  }
  return out;
}

std::string_view without_leading_zeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// Numerals of a positive amount given as ASCII digits without leading zeros.
std::string positive_numerals(std::string_view digits) {
  if (digits.size() <= kMaxDirectDigits) {
    return direct_numerals(digits);
  }
  const auto split = digits.size() - kChainDigits;
  std::string out = positive_numerals(digits.substr(0, split));
  out += kGroupUnits.back();
  const auto lower = digits.substr(split);
  const auto lower_value = without_leading_zeros(lower);
  if (!lower_value.empty()) {
    if (lower_value.size() < lower.size()) {
      out += kDigits[0];
    }
    out += positive_numerals(lower_value);
  }
  return out;
}

}  // namespace

std::string financial_numerals(const WholeNumber& amount) {
  if (amount == 0) {
    return std::string(kDigits[0]) + "元整";
  }
  const std::string decimal = to_decimal(amount);
  std::string_view digits = decimal;
  std::string out;
  if (amount < 0) {
    out = "負";
    digits.remove_prefix(1);
  }
  out += positive_numerals(digits);
  out += "元整";
  return out;
}

}  // namespace receipt
