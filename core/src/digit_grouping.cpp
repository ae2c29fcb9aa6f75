/*
 * Writes a whole number in decimal with commas between groups of three digits, with any minus sign
 * kept in front.
 */
#include "receipt/digit_grouping.hpp"

namespace receipt {

std::string group_thousands(const WholeNumber& amount) {
  const std::string decimal = to_decimal(amount);
  const std::size_t sign = amount < 0 ? 1 : 0;
  const std::size_t digits = decimal.size() - sign;
  std::string out = decimal.substr(0, sign);
  out.reserve(decimal.size() + digits / 3);
  for (std::size_t i = 0; i < digits; ++i) {
    // For 1234567, digits is 7, so commas go before i=1 and i=4.
    if (i > 0 && (digits - i) % 3 == 0) {
      out += ',';
    }
    out += decimal[sign + i];
  }
  return out;
}

}  // namespace receipt
