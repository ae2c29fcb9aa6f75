// Amounts of any sign and size through the financial-numeral writer, each text
// read back by a plain reader written here that also insists on the writer's
// form, so that a misplaced or missing 零 shows up even when the value holds.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receipt/financial_numerals.hpp"
#include "require.hpp"

namespace {

using fuzz::require;

enum class Kind { kZero, kDigit, kSmallUnit, kBigUnit, kJing };

struct Symbol {
  std::string_view text;
  Kind kind;
  std::size_t value;  // a digit's value, or the power of ten of a unit
};

constexpr std::array<Symbol, 17> kSymbols = {{
    {"零", Kind::kZero, 0},
    {"壹", Kind::kDigit, 1},
    {"貳", Kind::kDigit, 2},
    {"參", Kind::kDigit, 3},
    {"肆", Kind::kDigit, 4},
    {"伍", Kind::kDigit, 5},
    {"陸", Kind::kDigit, 6},
    {"柒", Kind::kDigit, 7},
    {"捌", Kind::kDigit, 8},
    {"玖", Kind::kDigit, 9},
    {"拾", Kind::kSmallUnit, 1},
    {"佰", Kind::kSmallUnit, 2},
    {"仟", Kind::kSmallUnit, 3},
    {"萬", Kind::kBigUnit, 4},
    {"億", Kind::kBigUnit, 8},
    {"兆", Kind::kBigUnit, 12},
    {"京", Kind::kJing, 16},
}};

struct Token {
  Kind kind;
  std::size_t value;
  std::size_t place = 0;  // power of ten the digit or unit stands at
};

std::optional<std::vector<Token>> tokens_of(std::string_view text) {
  std::vector<Token> tokens;
  while (!text.empty()) {
    const auto symbol =
        std::find_if(kSymbols.begin(), kSymbols.end(), [&](const Symbol& s) { return text.starts_with(s.text); });
    if (symbol == kSymbols.end()) {
      return std::nullopt;
    }
    tokens.push_back({symbol->kind, symbol->value});
    text.remove_prefix(symbol->text.size());
  }
  return tokens;
}

// Places are counted from the right, where the lowest digit stands at 10^0:
// 京 opens the next level of sixteen places, a big unit a group within the
// level, a small unit a place within the group, and a digit takes the place of
// the unit to its right.
void set_places(std::vector<Token>& tokens) {
  std::size_t level = 0;
  std::size_t group = 0;
  std::size_t small = 0;
  for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
    switch (token->kind) {
      case Kind::kJing:
        level += token->value;
        group = level;
        small = 0;
        token->place = level;
        break;
      case Kind::kBigUnit:
        group = level + token->value;
        small = 0;
        token->place = group;
        break;
      case Kind::kSmallUnit:
        small = token->value;
        token->place = group + small;
        break;
      case Kind::kDigit:
        token->place = group + small;
        small = 0;
        break;
      case Kind::kZero:
        break;
    }
  }
}

// Decimal digits of a positive amount's numerals, or nullopt unless they are
// in the writer's form: a digit first, every unit right after a digit (or a
// big unit, for 京), places falling from left to right, and a 零 exactly
// before a digit that skips places below the previous digit or unit.
std::optional<std::string> read_positive(std::string_view text) {
  std::optional<std::vector<Token>> tokens = tokens_of(text);
  if (!tokens || tokens->empty() || tokens->back().kind == Kind::kZero) {
    return std::nullopt;
  }
  set_places(*tokens);
  std::string digits;  // least significant first
  std::optional<std::size_t> last_place;
  std::optional<Kind> before;
  for (const Token& token : *tokens) {
    switch (token.kind) {
      case Kind::kZero:
        if (!before || before == Kind::kZero) {
          return std::nullopt;
        }
        break;
      case Kind::kDigit: {
        if (last_place && token.place >= *last_place) {
          return std::nullopt;
        }
        const bool skips = last_place && token.place + 1 < *last_place;
        if ((before == Kind::kZero) != skips) {
          return std::nullopt;
        }
        digits.resize(std::max(digits.size(), token.place + 1), '0');
        digits[token.place] = static_cast<char>('0' + token.value);
        last_place = token.place;
        break;
      }
      case Kind::kSmallUnit:
        if (before != Kind::kDigit) {
          return std::nullopt;
        }
        last_place = token.place;
        break;
      case Kind::kBigUnit:
      case Kind::kJing: {
        const bool after_number = before == Kind::kDigit || before == Kind::kSmallUnit;
        const bool after_big_unit = before == Kind::kBigUnit || before == Kind::kJing;
        if (!(after_number || (token.kind == Kind::kJing && after_big_unit)) || token.place > *last_place) {
          return std::nullopt;
        }
        last_place = token.place;
        break;
      }
    }
    before = token.kind;
  }
  return std::string(digits.rbegin(), digits.rend());
}

// Signed decimal text of the amount the numerals name, or nullopt.
std::optional<std::string> read_numerals(std::string_view text) {
  if (text == "零元整") {
    return "0";
  }
  if (!text.ends_with("元整")) {
    return std::nullopt;
  }
  text.remove_suffix(std::string_view("元整").size());
  const bool negative = text.starts_with("負");
  if (negative) {
    text.remove_prefix(std::string_view("負").size());
  }
  const std::optional<std::string> digits = read_positive(text);
  return digits && negative ? "-" + *digits : digits;
}

}  // namespace

// The first byte gives the sign and every further byte one decimal digit, most
// significant first. Bytes from 0x80 on give 0, so that about half the digits
// are zeros and the runs of zeros the 零 rule is about come up often.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const bool negative = (data[0] & 1) != 0;
  std::string digits;
  for (std::size_t i = 1; i < size; ++i) {
    digits.push_back(static_cast<char>(data[i] < 0x80 ? '0' + data[i] % 10 : '0'));
  }
  digits.erase(0, digits.find_first_not_of('0'));
  // Built by the library itself rather than by the core's reader, which has a
  // fuzz target of its own.
  receipt::WholeNumber amount = digits.empty() ? receipt::WholeNumber(0) : receipt::WholeNumber(digits);
  if (negative) {
    amount = -amount;
  }
  const std::string expected = digits.empty() ? "0" : (negative ? "-" : "") + digits;

  const std::string text = receipt::financial_numerals(amount);
  require(text.ends_with("元整"), "the numerals end with 元整");
  require(text.find("零零") == std::string::npos, "never two 零 in a row");
  require(read_numerals(text) == expected, "the numerals read back as the amount, in the writer's form");
  return 0;
}
