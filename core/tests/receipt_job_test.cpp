/*
 * Tests the mapping between a receipt template and its menu text, and the lookup of seller fields
 * by key. template_named_in finds a template by a name contained in the menu entry and prefers the
 * cat template when both names appear. template_name must round-trip through template_named_in.
 * seller_field must give a distinct member for each declared text and stamp-image key, and null
 * for any other key.
 */
#include "receipt/receipt_job.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace receipt {
namespace {

TEST(TemplateNamedIn, FindsTheCatTemplateFirstByContainment) {
  const struct {
    const char* menu_text;
    std::optional<ReceiptTemplate> expected;
  } cases[] = {
      {"一般格式", ReceiptTemplate::kPlain},
      {"貓咪格式", ReceiptTemplate::kCat},
      {"新版貓咪格式", ReceiptTemplate::kCat},
      {"一般格式與貓咪格式", ReceiptTemplate::kCat},
      {"特別版", std::nullopt},
      {"", std::nullopt},
  };
  // The streamed menu text names the failing case, since the table rows have no labels of their
  // own.
  for (const auto& c : cases) {
    EXPECT_EQ(template_named_in(c.menu_text), c.expected) << c.menu_text;
  }
}

TEST(TemplateName, ReadsBackAsTheSameTemplate) {
  for (const auto kind : {ReceiptTemplate::kPlain, ReceiptTemplate::kCat}) {
    EXPECT_EQ(template_named_in(template_name(kind)), kind);
  }
}

TEST(SellerField, EveryDeclaredFieldHasItsOwnMemberAndNothingElseHasOne) {
  SellerDetails seller;
  std::vector<std::string*> seen;
  for (const auto& fields :
       {std::vector<const char*>(kSellerTextFields.begin(), kSellerTextFields.end()),
        std::vector<const char*>(kSellerStampImageFields.begin(), kSellerStampImageFields.end())}) {
    for (const char* key : fields) {
      // Writing each key into the member it maps to lets the checks below see which key reached
      // which member.
      std::string* field = seller_field(seller, key);
      ASSERT_NE(field, nullptr) << key;
      *field = key;
      seen.push_back(field);
    }
  }
  EXPECT_EQ(seller.name, "name");
  EXPECT_EQ(seller.owner_stamp_image, "owner_stamp_image");
  // Seven distinct addresses means the two key lists together reach seven members and no two keys
  // share one.
  EXPECT_EQ(std::set<std::string*>(seen.begin(), seen.end()).size(), 7u);
  // Lookup is case-sensitive, and an empty key matches nothing.
  EXPECT_EQ(seller_field(seller, "Name"), nullptr);
  EXPECT_EQ(seller_field(seller, ""), nullptr);
}

}  // namespace
}  // namespace receipt
