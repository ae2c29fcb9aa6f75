#pragma once
// Character tables of the whole-number rule, generated from Python's unicodedata
// by tools/make_unicode_tables.py into unicode_tables.cpp. Both lists ascend.

#include <span>

namespace receipt::unicode_tables {

// First code point of each run of ten decimal digits, whose values are 0..9 in order.
std::span<const char32_t> decimal_run_starts();

// Code points from U+0080 on that Python's str.isspace() accepts.
std::span<const char32_t> non_ascii_blanks();

}  // namespace receipt::unicode_tables
