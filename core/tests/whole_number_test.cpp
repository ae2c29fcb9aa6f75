/*
 * Tests parse_whole_number, which reads a signed whole number of any size from UTF-8 text into a
 * WholeNumber. It also tests the exact product of two such numbers; both are checked through
 * to_decimal. The parse table fixes which blanks may surround the number, which scripts' decimal
 * digits count, where underscores may group digits and which malformed UTF-8 is refused. It also
 * fixes that the digit limit counts every digit, leading zeros included, but not the sign, blanks
 * or underscores.
 */
#include "receipt/whole_number.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace receipt {
namespace {

// Builds texts of a given size from a repeated piece; zero times gives an empty string.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// `count` digits cycling through 1234567890, so a misplaced chunk changes the value.
std::string cycling_digits(std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) {
    // Digit i is (i + 1) mod 10, so counts of 1, 10 and 11 give 1, 1234567890 and 12345678901.
    digits.push_back(static_cast<char>('0' + (i + 1) % 10));
  }
  return digits;
}

// name labels the generated test, and value is the expected to_decimal text.
struct ParseCase {
  std::string name;
  std::string text;
  std::optional<std::string> value;  // decimal text, or nullopt for a failure
};

// Makes gtest print only the case name instead of the text, which may be long or hold invalid
// bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

const std::optional<std::string> kFails = std::nullopt;
// Shorter name for the digit limit, which the limit cases below are sized from.
const std::size_t kLimit = kMaxWholeNumberDigits;

// MinusZero reads as 0, so to_decimal prints no sign for it. NulInside builds its string with an
// explicit length, because the literal would otherwise stop at the NUL. FourByteDigits reads two
// four-byte digits as 0 then 1, giving 1. An underscore is accepted only between two digits, never
// beside a sign, a blank or another underscore.
std::vector<ParseCase> texts_and_values() {
  return {
      // Plain numbers and signs.
      {"Plain", "42", "42"},
      {"Zero", "0", "0"},
      {"LeadingZeros", "007", "7"},
      {"Plus", "+5", "5"},
      {"Minus", "-5", "-5"},
      {"MinusZero", "-0", "0"},
      {"AcrossChunks", "-000123456789012345678901234567890", "-123456789012345678901234567890"},
      {"TwoToThe64", "18446744073709551616", "18446744073709551616"},
      {"SignOnly", "+", kFails},
      {"TwoSigns", "+-5", kFails},
      {"BlankAfterSign", "- 5", kFails},
      {"SignAfterDigits", "5-", kFails},
      {"FullWidthPlus", "\uFF0B5", kFails},
      {"MinusSign", "\u22125", kFails},
      // Blanks around the number.
      {"AsciiBlanks", " \t\n\v\f\r7 \t\n\v\f\r", "7"},
      {"IdeographicSpace", "\u30005\u3000", "5"},
      {"NoBreakSpace", "\u00A05\u00A0", "5"},
      {"LineSeparator", "\u20285\u2028", "5"},
      {"NextLine", "\u00855\u0085", "5"},
      {"EmAndEnSpace", "\u2003-3\u2002", "-3"},
      {"FileSeparatorIsNoBlank",
       "\x1c"
       "5",
       kFails},
      {"UnitSeparatorIsNoBlank", "5\x1f", kFails},
      {"BlankInside", "1 2", kFails},
      {"Empty", "", kFails},
      {"BlanksOnly", "   ", kFails},
      {"NulInside", std::string("5\0", 2), kFails},
      // Digits of other scripts.
      {"FullWidth", "\uFF11\uFF12", "12"},
      {"ArabicIndic", "\u0663", "3"},
      {"MixedScripts", "1\u0662\uFF13\u0664\U0001D7D3", "12345"},
      {"FourByteDigits", "\U0001D7CE\U0001D7CF", "1"},
      {"SuperscriptIsNoDigit", "\u00B2", kFails},
      {"RomanNumeralIsNoDigit", "\u2163", kFails},
      // Underscores.
      {"Grouped", "1_000", "1000"},
      {"GroupedOtherScripts", "\uFF11_\u0660\u0660\u0660", "1000"},
      {"ZeroGrouped", "0_0", "0"},
      {"LeadingUnderscore", "_1", kFails},
      {"TrailingUnderscore", "1_", kFails},
      {"DoubleUnderscore", "1__0", kFails},
      {"UnderscoreAfterSign", "+_1", kFails},
      {"UnderscoreBeforeBlank", "1_ ", kFails},
      {"UnderscoreAfterBlank", " _1", kFails},
      // Not whole numbers.
      {"Fraction", "1.5", kFails},
      {"Exponent", "1e3", kFails},
      {"HexPrefix", "0x10", kFails},
      {"Letters", "abc", kFails},
      // Text that is not UTF-8.
      {"OverlongFive", "\xC0\xB5", kFails},
      {"EncodedSurrogate",
       "\xED\xA0\x80"
       "5",
       kFails},
      {"PastLastCodePoint", "\xF4\x90\x80\x80", kFails},
      {"LoneContinuation", "5\x80", kFails},
      {"CutOffSequence", "5\xE3\x80", kFails},
      // The digit limit counts digits of any script and leading zeros, not the
      // sign, blanks or underscores.
      {"AtLimit", cycling_digits(kLimit), cycling_digits(kLimit)},
      {"PastLimit", cycling_digits(kLimit + 1), kFails},
      {"ZerosPastLimit", repeat("0", kLimit + 1), kFails},
      {"LeadingZeroAtLimit", "0" + repeat("1", kLimit - 1), repeat("1", kLimit - 1)},
      {"LeadingZeroPastLimit", "0" + repeat("1", kLimit), kFails},
      {"SignAndBlanksAtLimit", " -" + repeat("9", kLimit) + " ", "-" + repeat("9", kLimit)},
      {"UnderscoresAtLimit", repeat("1_", kLimit - 1) + "1", repeat("1", kLimit)},
      {"UnderscoresPastLimit", repeat("1_", kLimit) + "1", kFails},
      {"FullWidthAtLimit", repeat("\uFF17", kLimit), repeat("7", kLimit)},
      {"FullWidthPastLimit", repeat("\uFF17", kLimit + 1), kFails},
  };
}

class ParseWholeNumber : public ::testing::TestWithParam<ParseCase> {};

// The ASSERT ends the case when success differs, so the value is compared only when both sides
// hold a number.
TEST_P(ParseWholeNumber, ReadsTextAsPythonIntDoes) {
  const ParseCase& c = GetParam();
  const std::optional<WholeNumber> parsed = parse_whole_number(c.text);
  ASSERT_EQ(parsed.has_value(), c.value.has_value());
  if (parsed) {
    EXPECT_EQ(to_decimal(*parsed), *c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseWholeNumber, ::testing::ValuesIn(texts_and_values()),
                         [](const auto& info) { return info.param.name; });

struct ProductCase {
  std::string name;
  std::string left;
  std::string right;
  std::string product;
};

// Prints only the case name, since the limit cases hold very long digit texts.
void PrintTo(const ProductCase& c, std::ostream* out) { *out << c.name; }

std::vector<ProductCase> products() {
  // (10^n - 1)^2 = 10^2n - 2*10^n + 1, written out in decimal.
  const std::string nines = repeat("9", kLimit);
  // For kLimit = n this gives n − 1 nines, an 8, n − 1 zeros and a 1. For n = 2 that is 9801 =
  // 99².
  const std::string square = repeat("9", kLimit - 1) + "8" + repeat("0", kLimit - 1) + "1";
  // Past64Bits multiplies 2^32 by 2^32 to reach 2^64, one more than the largest unsigned 64-bit
  // value. ZeroTimesNegative expects 0 with no sign.
  return {
      {"Small", "3", "200", "600"},
      {"NegativeTimesPositive", "-2", "30", "-60"},
      {"ZeroTimesNegative", "0", "-5", "0"},
      {"Past64Bits", "4294967296", "4294967296", "18446744073709551616"},
      {"LargestSquare", nines, nines, square},
      {"LargestNegativeSquare", "-" + nines, nines, "-" + square},
  };
}

class ExactProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ExactProduct, MatchesDecimalText) {
  const ProductCase& c = GetParam();
  const std::optional<WholeNumber> left = parse_whole_number(c.left);
  const std::optional<WholeNumber> right = parse_whole_number(c.right);
  // Both texts must parse, including the kLimit-digit nines, before the product is checked.
  ASSERT_TRUE(left && right);
  EXPECT_EQ(to_decimal(*left * *right), c.product);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ExactProduct, ::testing::ValuesIn(products()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace receipt
