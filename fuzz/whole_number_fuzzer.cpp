// Arbitrary bytes through the whole-number rule, compared with a deliberately
// plain reader written here: its own UTF-8 decoder, linear walks over the
// generated character tables, and trimming instead of a state machine.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receipt/whole_number.hpp"
#include "require.hpp"
#include "unicode_tables.hpp"

namespace {

using fuzz::require;

// The well-formed UTF-8 byte sequences as Unicode tabulates them: the range of
// the second byte depends on the first, which leaves out overlong forms,
// surrogates and code points past U+10FFFF. Later bytes are 0x80..0xBF.
struct LeadByte {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char second_low;
  unsigned char second_high;
};
constexpr LeadByte kLeadBytes[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string code_points;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const auto lead = std::find_if(std::begin(kLeadBytes), std::end(kLeadBytes),
                                   [&](const LeadByte& l) { return byte(0) >= l.first && byte(0) <= l.last; });
    if (lead == std::end(kLeadBytes) || text.size() - pos < lead->length) {
      return std::nullopt;
    }
    // The lead byte keeps the bits below its length marker.
    char32_t cp = lead->length == 1 ? byte(0) : byte(0) & (0x7Fu >> lead->length);
    for (std::size_t i = 1; i < lead->length; ++i) {
      const unsigned char low = i == 1 ? lead->second_low : 0x80;
      const unsigned char high = i == 1 ? lead->second_high : 0xBF;
      if (byte(i) < low || byte(i) > high) {
        return std::nullopt;
      }
      cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    code_points.push_back(cp);
    pos += lead->length;
  }
  return code_points;
}

int reference_digit(char32_t cp) {
  for (const char32_t start : receipt::unicode_tables::kDecimalRunStarts) {
    if (cp >= start && cp - start < 10) {
      return static_cast<int>(cp - start);
    }
  }
  return -1;
}

bool reference_blank(char32_t cp) {
  // The ASCII blanks are those of C's isspace() in the "C" locale; the
  // generated table holds the rest.
  constexpr std::u32string_view kAsciiBlanks = U" \t\n\v\f\r";
  const auto& others = receipt::unicode_tables::kNonAsciiBlanks;
  return kAsciiBlanks.find(cp) != std::u32string_view::npos ||
         std::find(std::begin(others), std::end(others), cp) != std::end(others);
}

// Decimal text of the number, or nullopt: blanks, an optional sign, digits
// joined by single underscores, blanks.
std::optional<std::string> reference_decimal(std::u32string_view text) {
  while (!text.empty() && reference_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && reference_blank(text.back())) {
    text.remove_suffix(1);
  }
  const bool negative = text.starts_with(U'-');
  if (negative || text.starts_with(U'+')) {
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() == U'_' || text.back() == U'_' || text.find(U"__") != text.npos) {
    return std::nullopt;
  }
  std::string digits;
  for (const char32_t cp : text) {
    if (cp == U'_') {
      continue;
    }
    const int digit = reference_digit(cp);
    if (digit < 0) {
      return std::nullopt;
    }
    digits.push_back(static_cast<char>('0' + digit));
  }
  if (digits.size() > receipt::kMaxWholeNumberDigits) {
    return std::nullopt;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) {
    return "0";
  }
  return negative ? "-" + digits : digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<receipt::WholeNumber> parsed = receipt::parse_whole_number(text);
  require(parsed == receipt::parse_whole_number(text), "the same text gives the same result");

  const std::optional<std::u32string> code_points = decode_utf8(text);
  const std::optional<std::string> expected = code_points ? reference_decimal(*code_points) : std::nullopt;
  require(parsed.has_value() == expected.has_value(), "accepts exactly the texts the reference accepts");
  if (!parsed) {
    return 0;
  }
  const auto digit_count =
      std::count_if(code_points->begin(), code_points->end(), [](char32_t cp) { return reference_digit(cp) >= 0; });
  require(static_cast<std::size_t>(digit_count) <= receipt::kMaxWholeNumberDigits,
          "no text past the digit limit is read");
  const std::string decimal = receipt::to_decimal(*parsed);
  require(decimal == *expected, "the value is the reference's");
  require(receipt::parse_whole_number(decimal) == parsed, "the decimal text reads back to the same value");
  return 0;
}
