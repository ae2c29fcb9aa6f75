#pragma once
// Whole numbers typed by the user: reading them exactly as Python's int(text)
// does for base 10, and exact arithmetic on them.

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace receipt {

// Arbitrary precision: +, - and * on it are exact, so products and totals never
// overflow or round.
using WholeNumber = boost::multiprecision::cpp_int;

// Most digits a number may have, leading zeros included and underscores not:
// Python's default int_max_str_digits, past which int(text) refuses the text.
inline constexpr std::size_t kMaxWholeNumberDigits = 4300;

// The value of `utf8` read as Python's int(text) reads a str, or nullopt where
// int() raises ValueError. Accepted: blanks (see is_number_blank), an optional
// ASCII '+' or '-', digits of any script (see decimal_digit_value) with single
// underscores only between two digits, blanks. Also nullopt for invalid UTF-8
// and for more than kMaxWholeNumberDigits digits. Linear in the text's length
// and stops at the first character that decides a failure.
std::optional<WholeNumber> parse_whole_number(std::string_view utf8);

// Decimal text of `value`: ASCII digits without grouping or leading zeros, with
// a leading '-' when negative ("0" for zero).
std::string to_decimal(const WholeNumber& value);

}  // namespace receipt
