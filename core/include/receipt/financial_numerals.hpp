#pragma once
// Amounts written in the financial numerals that a receipt prints after 新臺幣,
// so that the written total cannot be altered by adding a stroke.

#include <string>

#include "receipt/whole_number.hpp"

namespace receipt {

// Printed just before the numerals, as in 新臺幣壹仟參佰元整.
inline constexpr const char* kCurrencyName = "新臺幣";

// "壹仟參佰元整" for 1300. Digits 零壹貳參肆伍陸柒捌玖 with 拾佰仟 inside a
// group of four and 萬億兆京 between groups; tens are written with their digit
// (10 → 壹拾, 100010 → 壹拾萬零壹拾). A run of zeros inside the number is one 零,
// also across a group boundary when the lower group starts with 0 (1_0100 →
// 壹萬零壹佰); trailing zeros are dropped. 0 is 零元整; a negative amount is
// prefixed 負.
//
// Exact for every size: up to 10^20 - 1 the units above suffice. From 10^20 on
// the part above the lowest sixteen digits is itself written and followed by
// 京, the way 萬億 once named 10^12 (10^20 → 壹萬京, 10^24 → 壹億京); the
// lower sixteen digits follow with the same zero rule.
std::string financial_numerals(const WholeNumber& amount);

}  // namespace receipt
