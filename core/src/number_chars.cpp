#include "receipt/number_chars.hpp"

#include <algorithm>

#include "unicode_tables.hpp"

namespace receipt {

int decimal_digit_value(char32_t cp) {
  const auto starts = unicode_tables::decimal_run_starts();
  // The run that could hold cp is the last one starting at or before it.
  const auto after = std::upper_bound(starts.begin(), starts.end(), cp);
  if (after == starts.begin()) {
    return -1;
  }
  const char32_t offset = cp - *(after - 1);
  return offset < 10 ? static_cast<int>(offset) : -1;
}

bool is_number_blank(char32_t cp) {
  if (cp < 0x80) {
    return cp == U' ' || (cp >= U'\t' && cp <= U'\r');
  }
  const auto blanks = unicode_tables::non_ascii_blanks();
  return std::binary_search(blanks.begin(), blanks.end(), cp);
}

}  // namespace receipt
