#pragma once
// How the whole-number rule classifies single characters, for any code point.

namespace receipt {

// Value 0..9 of a decimal digit of any script (ASCII '0'..'9', full-width '３',
// Arabic-Indic '٣', ...), or -1 for every other code point.
int decimal_digit_value(char32_t cp);

// Whether the code point may stand before or after a number. Among ASCII only
// space, \t, \n, \v, \f and \r qualify (not \x1c..\x1f); beyond ASCII every
// white-space character does, such as U+0085, U+00A0, U+2028 and U+3000.
bool is_number_blank(char32_t cp);

}  // namespace receipt
