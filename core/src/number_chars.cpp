#include "receipt/number_chars.hpp"

#include <algorithm>
#include <iterator>

#include "unicode_tables.hpp"

namespace receipt::detail {

int non_ascii_decimal_digit_value(char32_t cp) {
  const auto& starts = unicode_tables::kDecimalRunStarts;
  // The run that could hold cp is the last one starting at or before it.
  const auto after = std::upper_bound(std::begin(starts), std::end(starts), cp);
  if (after == std::begin(starts)) {
    return -1;
  }
  const char32_t offset = cp - *(after - 1);
  return offset < 10 ? static_cast<int>(offset) : -1;
}

bool is_non_ascii_blank(char32_t cp) {
  const auto& blanks = unicode_tables::kNonAsciiBlanks;
  return std::binary_search(std::begin(blanks), std::end(blanks), cp);
}

}  // namespace receipt::detail
