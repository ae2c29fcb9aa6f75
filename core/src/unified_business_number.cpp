/*
 * Checks an eight-digit number by weighting its digits 1,2,1,2,1,2,4,1, adding the digits of each
 * product, and requiring the sum to divide by five.
 */
#include "receipt/unified_business_number.hpp"

#include <array>

namespace receipt {

bool is_valid_unified_business_number(std::string_view text) {
  constexpr std::array<int, 8> kWeights = {1, 2, 1, 2, 1, 2, 4, 1};
  constexpr std::size_t kSeventh = 6;
  constexpr int kDivisor = 5;
  if (text.size() != kWeights.size()) {
    return false;
  }
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    const int product = (text[i] - '0') * kWeights[i];
    sum += product / 10 + product % 10;
  }
  // When the seventh digit is 7, a sum that is one short of a multiple of five also passes.
  return sum % kDivisor == 0 || (text[kSeventh] == '7' && (sum + 1) % kDivisor == 0);
}

}  // namespace receipt
