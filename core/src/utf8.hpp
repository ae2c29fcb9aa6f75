#pragma once
// Strict UTF-8 reading: overlong forms, surrogates, code points past U+10FFFF
// and cut-off sequences are rejected rather than replaced. Inline, as it runs
// once per character of every text read.

#include <cstddef>
#include <string_view>

namespace receipt::utf8 {

// Returned in place of a code point where the bytes are not well-formed UTF-8.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point that starts at `pos` (which must be < text.size()) and
// moves `pos` past it; kInvalid, with `pos` unchanged, for malformed bytes.
inline char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte_at(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;  // below it the same value has a shorter (overlong) form
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return kInvalid;
  }
  if (text.size() - pos < length) {
    return kInvalid;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte_at(pos + i);
    if ((next & 0xC0u) != 0x80u) {
      return kInvalid;
    }
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return kInvalid;
  }
  pos += length;
  return cp;
}

}  // namespace receipt::utf8
