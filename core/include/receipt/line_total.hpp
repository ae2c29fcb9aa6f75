#pragma once
// The text a row of the item table shows as its total.

#include <string>
#include <string_view>

namespace receipt {

// "600 元" for quantity "3" and unit price "200": the exact product of two
// whole numbers followed by a space and 元; empty when either text is not a
// whole number.
std::string line_total_text(std::string_view quantity, std::string_view unit_price);

}  // namespace receipt
