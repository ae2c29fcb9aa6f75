#include "receipt/whole_number.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "receipt/number_chars.hpp"
#include "utf8.hpp"

namespace receipt {
namespace {

// Digits are multiplied in this many at a time: 10^18 still fits in 64 bits.
constexpr std::size_t kChunkDigits = 18;

constexpr std::uint64_t power_of_ten(std::size_t exponent) {
  std::uint64_t power = 1;
  for (std::size_t i = 0; i < exponent; ++i) {
    power *= 10;
  }
  return power;
}

// Where the reader stands in "blanks, sign, digits with underscores, blanks".
enum class Place { kBeforeNumber, kAfterSign, kInDigits, kAfterUnderscore, kAfterNumber };

// `digits` holds the values 0..9, most significant first.
WholeNumber from_digit_values(const std::string& digits) {
  WholeNumber value = 0;
  // The first chunk takes the odd digits so that every later one is full.
  std::size_t length = digits.size() % kChunkDigits;
  if (length == 0) {
    length = kChunkDigits;
  }
  for (std::size_t start = 0; start < digits.size(); start += length, length = kChunkDigits) {
    std::uint64_t chunk = 0;
    for (std::size_t i = start; i < start + length; ++i) {
      chunk = chunk * 10 + static_cast<std::uint64_t>(digits[i]);
    }
    value *= power_of_ten(length);
    value += chunk;
  }
  return value;
}

}  // namespace

std::optional<WholeNumber> parse_whole_number(std::string_view utf8) {
  Place place = Place::kBeforeNumber;
  bool negative = false;
  std::string digits;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = utf8::next_code_point(utf8, pos);
    if (cp == utf8::kInvalid) {
      return std::nullopt;
    }
    // Blanks are tested first: a pasted text can hold any number of them, while
    // digits are few (at most the limit) and no character is both.
    if (is_number_blank(cp)) {
      if (place == Place::kAfterSign || place == Place::kAfterUnderscore) {
        return std::nullopt;
      }
      if (place == Place::kInDigits) {
        place = Place::kAfterNumber;
      }
    } else if (const int digit = decimal_digit_value(cp); digit >= 0) {
      // More digits than the limit fail whatever follows, so stop reading here.
      if (place == Place::kAfterNumber || digits.size() == kMaxWholeNumberDigits) {
        return std::nullopt;
      }
      digits.push_back(static_cast<char>(digit));
      place = Place::kInDigits;
    } else if (cp == U'_') {
      if (place != Place::kInDigits) {
        return std::nullopt;
      }
      place = Place::kAfterUnderscore;
    } else if ((cp == U'+' || cp == U'-') && place == Place::kBeforeNumber) {
      negative = cp == U'-';
      place = Place::kAfterSign;
    } else {
      return std::nullopt;
    }
  }
  if (place != Place::kInDigits && place != Place::kAfterNumber) {
    return std::nullopt;
  }
  WholeNumber value = from_digit_values(digits);
  if (negative) {
    value = -value;
  }
  return value;
}

std::string to_decimal(const WholeNumber& value) {
  // Written out chunk by chunk rather than with value.str(): GCC 12 at -O3 raises
  // a false -Wrestrict error inside the library's string code (GCC bug 105329).
  const WholeNumber chunk_base = power_of_ten(kChunkDigits);
  std::vector<std::uint64_t> chunks;  // least significant first
  WholeNumber rest = abs(value);
  do {
    WholeNumber quotient;
    WholeNumber remainder;
    divide_qr(rest, chunk_base, quotient, remainder);
    chunks.push_back(static_cast<std::uint64_t>(remainder));
    rest = std::move(quotient);
  } while (rest != 0);

  std::string text = value < 0 ? "-" : "";
  text += std::to_string(chunks.back());
  for (auto chunk = chunks.rbegin() + 1; chunk != chunks.rend(); ++chunk) {
    const std::string digits = std::to_string(*chunk);
    text.append(kChunkDigits - digits.size(), '0');
    text += digits;
  }
  return text;
}

}  // namespace receipt
