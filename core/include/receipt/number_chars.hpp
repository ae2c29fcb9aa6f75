#pragma once
// How the whole-number rule classifies single characters, for any code point.
// The ASCII cases are inline so that reading ASCII text costs no call per character.

namespace receipt {

namespace detail {
int non_ascii_decimal_digit_value(char32_t cp);
bool is_non_ascii_blank(char32_t cp);
}  // namespace detail

// Value 0..9 of a decimal digit of any script (ASCII '0'..'9', full-width '３',
// Arabic-Indic '٣', ...), or -1 for every other code point.
inline int decimal_digit_value(char32_t cp) {
  if (cp < 0x80) {
    return cp >= U'0' && cp <= U'9' ? static_cast<int>(cp - U'0') : -1;
  }
  return detail::non_ascii_decimal_digit_value(cp);
}

// Whether the code point may stand before or after a number. Among ASCII only
// space, \t, \n, \v, \f and \r qualify (not \x1c..\x1f); beyond ASCII every
// white-space character does, such as U+0085, U+00A0, U+2028 and U+3000.
inline bool is_number_blank(char32_t cp) {
  if (cp < 0x80) {
    return cp == U' ' || (cp >= U'\t' && cp <= U'\r');
  }
  return detail::is_non_ascii_blank(cp);
}

}  // namespace receipt
