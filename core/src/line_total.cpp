/*
 * Shows the exact product of quantity and unit price followed by " 元", or an empty string when
 * either text fails to parse.
 */
#include "receipt/line_total.hpp"

#include "receipt/whole_number.hpp"

namespace receipt {

std::string line_total_text(std::string_view quantity, std::string_view unit_price) {
  const auto q = parse_whole_number(quantity);
  if (!q) {
    return {};
  }
  const auto p = parse_whole_number(unit_price);
  if (!p) {
    return {};
  }
  return to_decimal(*q * *p) + " 元";
}

}  // namespace receipt
