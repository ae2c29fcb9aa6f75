#pragma once
// Strict UTF-8 reading: overlong forms, surrogates, code points past U+10FFFF
// and cut-off sequences are rejected rather than replaced.

#include <cstddef>
#include <optional>
#include <string_view>

namespace receipt::utf8 {

// Decodes the code point that starts at `pos` (which must be < text.size()) and
// moves `pos` past it; nullopt when the bytes there are not well-formed UTF-8.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

}  // namespace receipt::utf8
