/*
 * Tests read_shop_number, which trims surrounding blanks, turns full-width digits into ASCII and
 * classifies a shop number by its digits. Tests shop_number_label, which picks the label shown for
 * each kind. Eight digits make a unified business number whose checksum result goes into
 * passes_check, and nine make a tax registration number. Other digit counts are the wrong length,
 * and an inner blank, a letter, another script's digit or an invalid byte makes the text not
 * digits.
 */
#include "receipt/shop_number.hpp"

#include <gtest/gtest.h>

#include <string>

namespace receipt {
namespace {

// digits holds the ASCII digits read, left empty for an empty or non-digit text. passes_check is
// true only for an eight-digit number that meets the check.
struct ShopNumberCase {
  std::string label;
  std::string text;
  ShopNumberKind kind;
  std::string digits;
  bool passes_check;
};

class ShopNumberReading : public ::testing::TestWithParam<ShopNumberCase> {};

// The tax registration case expects passes_check false, so the check result is reported only for
// eight digits.
TEST_P(ShopNumberReading, TellsTheKindAndGivesAsciiDigits) {
  const ShopNumber number = read_shop_number(GetParam().text);
  EXPECT_EQ(number.kind, GetParam().kind);
  EXPECT_EQ(number.digits, GetParam().digits);
  EXPECT_EQ(number.passes_check, GetParam().passes_check);
}

using enum ShopNumberKind;

// Only the ASCII space and the ideographic space are tested as trimmed blanks; a blank between
// digits is refused rather than dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShopNumberReading,
    ::testing::Values(ShopNumberCase{"empty", "", kEmpty, "", false},
                      ShopNumberCase{"only_blanks", " \u3000", kEmpty, "", false},
                      ShopNumberCase{"valid_ubn", "04595257", kUnifiedBusinessNumber, "04595257", true},
                      ShopNumberCase{"ubn_failing_check", "04595258", kUnifiedBusinessNumber, "04595258", false},
                      ShopNumberCase{"full_width_ubn", "０４５９５２５７", kUnifiedBusinessNumber, "04595257", true},
                      ShopNumberCase{"mixed_widths", "0459５２57", kUnifiedBusinessNumber, "04595257", true},
                      ShopNumberCase{"blanks_around", " 04595257\u3000", kUnifiedBusinessNumber, "04595257", true},
                      ShopNumberCase{"tax_registration", "123456789", kTaxRegistrationNumber, "123456789", false},
                      ShopNumberCase{"seven_digits", "1234567", kWrongLength, "1234567", false},
                      ShopNumberCase{"ten_digits", "1234567890", kWrongLength, "1234567890", false},
                      ShopNumberCase{"blank_inside", "0459 5257", kNotDigits, "", false},
                      ShopNumberCase{"letter", "0459525A", kNotDigits, "", false},
                      // Other scripts' digits are not what a Taiwanese number is written in.
                      ShopNumberCase{"arabic_indic_digit", "0459525\u0667", kNotDigits, "", false},
                      ShopNumberCase{"broken_utf8", "0459\xff", kNotDigits, "", false}),
    [](const ::testing::TestParamInfo<ShopNumberCase>& info) { return info.param.label; });

// Only the unified business number kind has its own label. Every other kind, empty and failed ones
// included, takes the tax registration label.
TEST(ShopNumberLabel, NamesEightDigitsAUnifiedBusinessNumberAndTheRestTaxRegistration) {
  EXPECT_STREQ(shop_number_label(kUnifiedBusinessNumber), "統一編號");
  for (const ShopNumberKind kind : {kEmpty, kTaxRegistrationNumber, kWrongLength, kNotDigits}) {
    EXPECT_STREQ(shop_number_label(kind), "稅籍編號");
  }
}

}  // namespace
}  // namespace receipt
